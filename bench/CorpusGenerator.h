#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A deterministic stand-in for the text of many search result pages: GBK lines of Chinese text in
// which some lines carry e-mail addresses (also written with "#" or "＃"), fax labels, mobile and
// QQ numbers, web addresses and dates. The same seed always gives the same bytes.
namespace tarnwick::bench {

class CorpusGenerator {
public:
    explicit CorpusGenerator(std::uint64_t seed = 20121212);

    // One page text line, without a line break.
    std::string nextLine();

    // Lines until their total size (line breaks not counted) reaches bytes.
    std::vector<std::string> lines(std::size_t bytes);

private:
    std::uint64_t next();
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    const std::string& pick(const std::vector<std::string>& words) { return words[below(words.size())]; }
    std::string digits(std::size_t count);
    std::string letters(std::size_t count);
    std::string prose(std::size_t words);
    std::string emailLine();
    std::string faxLine();
    std::string mobileLine();
    std::string qqLine();
    std::string webAddressLine();

    std::uint64_t m_state;
};

} // namespace tarnwick::bench
