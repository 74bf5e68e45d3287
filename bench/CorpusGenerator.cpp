/*
 * Produces reproducible GBK page-text lines from a splitmix64 stream. Every choice (line kind,
 * word, digit, letter, domain, label) is one draw from next() through below() or pick(), so the
 * seed fixes the whole output, and the order of draws matters: adding, removing or reordering a
 * draw changes every later line. nextLine chooses a line kind, and each kind builder assembles
 * prose, digits and letters around labels and separators. The word and label tables are converted
 * from UTF-8 to GBK once, on first use, in function-local statics. lines() calls nextLine until a
 * byte budget is met.
 */
#include "CorpusGenerator.h"

#include "text/Gbk.h"

namespace tarnwick::bench {

namespace {

std::vector<std::string> toGbk(std::initializer_list<const char*> utf8Words) {
    std::vector<std::string> words;
    for (const char* word : utf8Words) {
        words.push_back(gbk::fromUtf8(word));
    }
    return words;
}

// Built on the first call and kept for the process. Punctuation and page-furniture phrases sit
// among the words, so prose mixes them in at the same rate as ordinary words.
const std::vector<std::string>& chineseWords() {
    static const std::vector<std::string> words =
        toGbk({"深圳", "旅游", "公司", "有限", "欢迎", "光临",     "我们",     "提供",  "专业", "服务", "产品",
               "价格", "优惠", "地址", "北京", "上海", "广州",     "招聘",     "信息",  "网站", "首页", "关于",
               "新闻", "中心", "客户", "质量", "技术", "支持",     "合作",     "伙伴",  "电子", "设备", "制造",
               "销售", "部门", "经理", "先生", "女士", "，",       "。",       "、",    "；",   "（",   "）",
               "：",   "【",   "】",   "《",   "》",   "百度快照", "相关搜索", "下一页"});
    return words;
}

// Plain ASCII, so no GBK conversion is needed.
const std::vector<std::string>& mailDomains() {
    static const std::vector<std::string> domains{"163.com",     "126.com",     "qq.com",           "sina.com",
                                                  "sina.com.cn", "hotmail.com", "yahoo.com.cn",     "sohu.com",
                                                  "gmail.com",   "szlvyou.cn",  "travel-sz.com.cn", "vip.163.com"};
    return domains;
}

} // namespace

CorpusGenerator::CorpusGenerator(std::uint64_t seed) : m_state(seed) {}

// splitmix64: small, fast and the same on every platform.
std::uint64_t CorpusGenerator::next() {
    // The state advances by a fixed odd constant on each call and is then mixed by two
    // xor-shift-multiply rounds. Unsigned wraparound is well defined, so overflow here is
    // expected.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// One draw per digit, and leading zeros are allowed: digits(3) can give "007".
std::string CorpusGenerator::digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += static_cast<char>('0' + below(10));
    }
    return text;
}

std::string CorpusGenerator::letters(std::size_t count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // The first character comes only from the first 26 entries (lower-case letters), the rest
        // from all 64. sizeof counts the terminating NUL, hence the minus one. For example,
        // letters(3) always starts with a–z, but may continue with ".", "_" or a digit.
        text += kLetters[below(i == 0 ? 26 : sizeof kLetters - 1)];
    }
    return text;
}

std::string CorpusGenerator::prose(std::size_t words) {
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        text += pick(chineseWords());
        // About one word in eight is followed by a space; otherwise words run together, as in
        // unspaced Chinese text.
        if (below(8) == 0) {
            text += ' ';
        }
    }
    return text;
}

std::string CorpusGenerator::emailLine() {
    static const std::vector<std::string> labels = toGbk({"邮箱：", "E-mail: ", "Email:", "电子邮件 ", "联系 "});
    // "@" fills four of the six slots, so about two addresses in three use it.
    static const std::vector<std::string> signs = {"@", "@", "@", "@", "#", gbk::fromUtf8("＃")};
    std::string line = prose(1 + below(6)) + pick(labels);
    const std::size_t addresses = 1 + below(3);
    for (std::size_t i = 0; i < addresses; ++i) {
        // Each address has a local part of 3–12 characters and may be followed by up to two prose
        // words before the space.
        line += letters(3 + below(10)) + pick(signs) + pick(mailDomains()) + prose(below(3)) + ' ';
    }
    return line + prose(below(10));
}

std::string CorpusGenerator::faxLine() {
    static const std::vector<std::string> labels =
        toGbk({"传真：", "传真: ", "Fax: ", "FAX:", "传真号码：", "(Fax) ", "fax "});
    std::string number;
    // Three number layouts, equally likely. Case 0 gives "0", three digits, "-" and eight digits:
    // 13 characters.
    switch (below(3)) {
    case 0:
        number = "0" + digits(3) + "-" + digits(8);
        break;
    case 1:
        number = "+86 (" + digits(3) + ") " + digits(4) + "-" + digits(4);
        break;
    default:
        number = "0086-" + digits(2) + "-" + digits(4) + " " + digits(4);
        break;
    }
    // Every fax line also carries a phone label and number before the fax label.
    return prose(below(5)) + gbk::fromUtf8("电话：0") + digits(3) + "-" + digits(8) + ' ' + pick(labels) + number +
           ' ' + prose(below(8));
}

std::string CorpusGenerator::mobileLine() {
    // "13" is listed twice, so it is picked twice as often as the other prefixes.
    static const std::vector<std::string> prefixes{"13", "15", "18", "13", "14", "86-13"};
    std::string line = prose(below(6)) + gbk::fromUtf8("手机：");
    const std::size_t numbers = 1 + below(3);
    for (std::size_t i = 0; i < numbers; ++i) {
        // Each number is a 2–5 character prefix plus 8–10 digits. For example, "13" plus 9 digits
        // gives 11 characters.
        line += pick(prefixes) + digits(8 + below(3)) + ' ' + prose(below(2));
    }
    // Each mobile line ends with a contact label and a four-digit year, so it also holds a short
    // digit run.
    return line + gbk::fromUtf8("联系人：王先生 20") + digits(2) + gbk::fromUtf8("年");
}

std::string CorpusGenerator::qqLine() {
    static const std::vector<std::string> labels = toGbk({"QQ：", "qq: ", "QQ号码：", "QQ ", "Qq，", "QQ群："});
    std::string line = prose(below(6));
    const std::size_t numbers = 1 + below(4);
    for (std::size_t i = 0; i < numbers; ++i) {
        // The first digit is 1–9, so there is no leading zero, followed by 3–10 more: 4 to 11
        // digits in all.
        line += pick(labels) + std::to_string(1 + below(9)) + digits(3 + below(8)) + ' ' + prose(below(3));
    }
    if (below(4) == 0) {
        // A quarter of QQ lines add a nine-digit number inside a web address.
        line += "http://user.qzone.qq.com/" + digits(9);
    }
    return line;
}

std::string CorpusGenerator::webAddressLine() {
    // The host has 4–11 characters. The date-like "20yy-m-dd" is made of random digits and need
    // not be a real date.
    return prose(2 + below(10)) + " www." + letters(4 + below(8)) + ".com/" + letters(3 + below(5)) + ".htm 20" +
           digits(2) + "-" + digits(1) + "-" + digits(2) + " - " + pick(chineseWords());
}

std::string CorpusGenerator::nextLine() {
    switch (below(20)) {
    case 0:
        return emailLine();
    case 1:
        return faxLine();
    case 2:
        return mobileLine();
    case 3:
        return qqLine();
    case 4:
    case 5:
        return webAddressLine();
    case 6:
        return ""; // page texts have many empty lines
    case 7:
        return prose(200 + below(600)); // a long paragraph
    default:
        return prose(3 + below(40));
    }
}

// The last line is kept even if it passes the budget, so the total can exceed bytes. Empty lines
// add nothing. A budget of zero returns no lines.
std::vector<std::string> CorpusGenerator::lines(std::size_t bytes) {
    std::vector<std::string> result;
    std::size_t total = 0;
    while (total < bytes) {
        result.push_back(nextLine());
        total += result.back().size();
    }
    return result;
}

} // namespace tarnwick::bench
