#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The line-based extractors take each page line on its own, and nearly every line of a page gives
// them nothing. Each names the byte sequences (triggers) without which a line yields nothing, so a
// caller holding the text of many lines can search it for them and hand over only the lines that
// hold one.
namespace tarnwick::extract {

// The first position at or after from where text holds one kind of trigger; text.size() when it
// holds none from there. from is a character start (every line start is one), and a trigger may
// depend on character boundaries, but these are the same whether the text is read from the start
// of a line or from a character start before it. No trigger holds CR or LF, so in text of many
// lines every find lies within one line. A trigger is one or two bytes long.
using TriggerSearch = std::size_t (*)(std::string_view text, std::size_t from);

// The triggers of one extractor: a line in which none of them finds anything yields nothing.
// A find does not promise an item.
using LineTriggers = std::span<const TriggerSearch>;

inline constexpr std::size_t kLongestTrigger = 2;

LineTriggers emailTriggers();
LineTriggers faxTriggers();
LineTriggers mobileTriggers();
LineTriggers qqTriggers();

// Whether any of the triggers occurs in the line.
bool holdsTrigger(LineTriggers triggers, std::string_view line);

// Calls extractFromLine for every page line that holds one of the triggers, in page order: a
// line without one yields nothing, so it is passed over without copying it.
template <typename ExtractFromLine>
void forEachTriggeredLine(LineTriggers triggers, const std::vector<std::string>& pageLines,
                          ExtractFromLine&& extractFromLine) {
    for (const auto& line : pageLines) {
        if (holdsTrigger(triggers, line)) {
            extractFromLine(line);
        }
    }
}

// Finds the triggers of one extractor in one text from left to right. A search runs again only
// once the caller has moved past its last find, so the text is searched once for each kind of
// trigger, however the finds of the kinds interleave.
class TriggerScanner {
public:
    static constexpr std::size_t kMaxTriggers = 4;

    // triggers: at most kMaxTriggers.
    TriggerScanner(LineTriggers triggers, std::string_view text);

    // The first trigger at or after from (a character start); text.size() when there is none.
    // from never decreases from one call to the next.
    std::size_t next(std::size_t from);

private:
    static constexpr std::size_t kNotSearched = std::string_view::npos;

    LineTriggers m_triggers;
    std::string_view m_text;
    std::array<std::size_t, kMaxTriggers> m_finds{}; // the last find of each search
};

} // namespace tarnwick::extract
