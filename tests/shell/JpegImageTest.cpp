/*
 * Tests the shell's JPEG decoder on the about box's two resource pictures, checking their sizes
 * and a few pixel colours. It then feeds a set of damaged inputs, each of which must fail with a
 * null image and a non-empty reason. A missing file must fail with a message that names its path.
 */
#include "shell/JpegImage.h"
#include "shell/ProgramIcon.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

QByteArray resourceBytes(const QString& path) {
    // The shell's resources must be registered before QFile can open a ":/" path.
    initShellResources();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(JpegImage, DecodesTheAboutBoxPictures) {
    const DecodedJpeg icon = readJpegFile(QStringLiteral(":/about/program-icon.jpg"));
    ASSERT_TRUE(icon.ok()) << icon.error;
    EXPECT_EQ(icon.image.size(), QSize(66, 46));
    const QColor corner = icon.image.pixelColor(1, 1); // the dialog's light grey around the icon
    EXPECT_GT(corner.red(), 220);
    EXPECT_GT(corner.blue(), 220);

    const DecodedJpeg banner = readJpegFile(QStringLiteral(":/about/banner.jpg"));
    ASSERT_TRUE(banner.ok()) << banner.error;
    EXPECT_EQ(banner.image.size(), QSize(188, 18));
    const QColor left = banner.image.pixelColor(2, 1); // the dark blue end of the band
    EXPECT_GT(left.blue(), left.red() + 60);
}

// The offset of the first frame header's height field in a baseline JPEG, 0 when there is none.
qsizetype frameHeightOffset(const QByteArray& jpeg) {
    // In a baseline JPEG the frame header follows the 0xFF 0xC0 marker: two length bytes and one
    // precision byte, then the height and width, two bytes each. So the height starts 5 bytes past
    // the marker. 0 is returned when no marker is found, because 0 can never be a real offset
    // here.
    const qsizetype marker = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    return marker < 0 ? 0 : marker + 5;
}

TEST(JpegImage, DamagedDataFailsWithAReason) {
    const QByteArray good = resourceBytes(QStringLiteral(":/about/banner.jpg"));
    ASSERT_FALSE(good.isEmpty());
    QByteArray scrambled = good;
    // Every 7th byte is inverted, from the middle of the data up to but not including the last two
    // bytes. The end marker stays intact, so the failure comes from the picture data and not from
    // a cut.
    for (qsizetype i = good.size() / 2; i < good.size() - 2; i += 7)
        scrambled[i] = static_cast<char>(0xFF - static_cast<unsigned char>(scrambled[i]));
    QByteArray huge = good;
    const qsizetype height = frameHeightOffset(good);
    ASSERT_GT(height, 0);
    // The four bytes cover both the height and the width, so each becomes 0xEAEA.
    huge[height] = huge[height + 1] = huge[height + 2] = huge[height + 3] = static_cast<char>(0xEA); // 60138 x 60138

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a, certainly no JPEG at all")},
        {"a PNG", resourceBytes(QStringLiteral(":/icons/tarnwick-16.png"))},
        {"only the start marker", good.left(2)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"scrambled picture data", scrambled},
        {"absurd dimensions", huge},
    };
    for (const Case& c : cases) {
        const DecodedJpeg result = decodeJpeg(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        // A failure must leave no partly decoded picture behind.
        EXPECT_TRUE(result.image.isNull()) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

TEST(JpegImage, MissingFileFailsNamingIt) {
    const DecodedJpeg result = readJpegFile(QStringLiteral("/nonexistent/picture.jpg"));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "Cannot open file /nonexistent/picture.jpg");
}

} // namespace
} // namespace tarnwick::shell
