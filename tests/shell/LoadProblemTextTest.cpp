/*
 * Checks that loadProblemText turns a browser's load-problem text into exactly the UTF-8 text
 * shown to the user: a Chinese reason followed by the browser's own words in full-width
 * parentheses. Known net:: codes and the browser's own timeout and bad-address texts get their own
 * reasons. A code that only begins like a known one, or any other text, gets the general reason.
 * CaseName names each instance from its case's name field.
 */
#include "shell/mainwindow/LoadProblemText.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tarnwick::shell {
namespace {

struct ProblemCase {
    std::string name;
    const char* problem; // the browser's words
    // Compared against toStdString(), which gives UTF-8, so each literal here must be written as
    // UTF-8 bytes.
    const char* shown;   // UTF-8
};

class LoadProblemTextTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(LoadProblemTextTest, GivesTheReasonInChineseAndTheBrowsersWordsAfterIt) {
    // The problem text is read as UTF-8 before the call.
    EXPECT_EQ(loadProblemText(QString::fromUtf8(GetParam().problem)).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, LoadProblemTextTest,
    ::testing::Values(ProblemCase{"NameNotResolved", "net::ERR_NAME_NOT_RESOLVED",
                                  "找不到服务器（网址无法解析）（net::ERR_NAME_NOT_RESOLVED）"},
                      ProblemCase{"Refused", "net::ERR_CONNECTION_REFUSED",
                                  "服务器拒绝了连接（net::ERR_CONNECTION_REFUSED）"},
                      ProblemCase{"AnyCertificateFault", "net::ERR_CERT_AUTHORITY_INVALID",
                                  "网站的安全证书有问题（net::ERR_CERT_AUTHORITY_INVALID）"},
                      ProblemCase{"NoAnswerInTime", "the browser gave no answer in time",
                                  "浏览器没有及时应答（the browser gave no answer in time）"},
                      ProblemCase{"NotAnAddress", "not an address the browser can load: word",
                                  "网址无效，浏览器无法打开（not an address the browser can load: word）"},
                      ProblemCase{"ACodeThatOnlyBeginsLikeAKnownOne", "net::ERR_CONNECTION_REFUSED_LATER",
                                  "网页无法打开（net::ERR_CONNECTION_REFUSED_LATER）"},
                      ProblemCase{"Unknown", "error 42", "网页无法打开（error 42）"}),
    testing::CaseName());

} // namespace
} // namespace tarnwick::shell
