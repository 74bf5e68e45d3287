#include "text/ByteScan.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// The figures below are CPU times, each the medians of five repetitions in two runs on a loaded
// machine of two cores, the hand-written scan against the library's.
namespace tarnwick::text::bytescan {

namespace {

bool isOneOf(char c, const char (&values)[2]) {
    return c == values[0] || c == values[1];
}

// The first position at or after from holding one of values; npos when there is none. memchr
// looks for each value in turn, over the bytes before the nearest one found so far.
std::size_t findAnyOf(std::string_view text, std::size_t from, const char (&values)[2]) {
    const std::size_t first = text.find(values[0], from);
    if (values[1] == values[0]) {
        return first;
    }
    const std::size_t second = text.substr(0, first).find(values[1], from);
    return second == std::string_view::npos ? first : second;
}

} // namespace

// memchr finds the first byte, as fast as a hand-written SSE2 scan or faster: on bench_extractors
// mobile numbers took 11.3 to 13.4 ms against 14.1 to 16.4 ms, QQ numbers 31.7 to 31.9 ms against
// 31.8 to 37.7 ms.
std::size_t findPair(std::string_view text, std::size_t from, const char (&firsts)[2], const char (&seconds)[2]) {
    for (std::size_t at = findAnyOf(text, from, firsts); at != std::string_view::npos && at + 1 < text.size();
         at = findAnyOf(text, at + 1, firsts)) {
        if (isOneOf(text[at + 1], seconds)) {
            return at;
        }
    }
    return text.size();
}

// Kept: 1.3 times as fast as memchr for each byte in turn and 17 times as fast as
// std::string_view::find_first_of on bench_scans' BM_FindLineEnds (3.98 to 4.33 ms against 5.33 to
// 5.95 ms and 66.7 to 73.2 ms).
std::size_t findEither(std::string_view text, std::size_t from, char a, char b) {
    const char* data = text.data();
    std::size_t at = from;
#ifdef __SSE2__
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)));
        if (mask != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (data[at] == a || data[at] == b) {
            return at;
        }
    }
    return text.size();
}

namespace {

// The bytes from at on, one at a step: the tail the vector loops leave, or all of a text on a
// processor without them.
std::size_t findEitherOrPairBytewise(std::string_view text, std::size_t at, char a, char b, const char (&pair)[2]) {
    const char* data = text.data();
    for (; at < text.size(); ++at) {
        if (data[at] == a || data[at] == b ||
            (data[at] == pair[0] && at + 1 < text.size() && data[at + 1] == pair[1])) {
            return at;
        }
    }
    return text.size();
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TARNWICK_BYTESCAN_AVX2 1

// Thirty-two bytes at a step, for processors that have AVX2 (the build assumes only SSE2).
__attribute__((target("avx2"))) std::size_t findEitherOrPairAvx2(std::string_view text, std::size_t from, char a,
                                                                 char b, const char (&pair)[2]) {
    const char* data = text.data();
    std::size_t at = from;
    const __m256i wantA = _mm256_set1_epi8(a);
    const __m256i wantB = _mm256_set1_epi8(b);
    const __m256i wantFirst = _mm256_set1_epi8(pair[0]);
    const __m256i wantSecond = _mm256_set1_epi8(pair[1]);
    for (; at + 33 <= text.size(); at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 1));
        const __m256i byteHits = _mm256_or_si256(_mm256_cmpeq_epi8(here, wantA), _mm256_cmpeq_epi8(here, wantB));
        const __m256i pairHits =
            _mm256_and_si256(_mm256_cmpeq_epi8(here, wantFirst), _mm256_cmpeq_epi8(next, wantSecond));
        const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(byteHits, pairHits)));
        if (mask != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(mask));
        }
    }
    return findEitherOrPairBytewise(text, at, a, b, pair);
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

std::size_t countLineBreaksSse2(std::string_view text) {
    const char* data = text.data();
    std::size_t breaks = 0;
    std::size_t at = 0;
#ifdef __SSE2__
    // Each step adds its breaks to sixteen byte counters, which are summed before they can
    // overflow (at most one per step each).
    constexpr int kStepsPerSum = 255;
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    __m128i counters = zero;
    int steps = 0;
    const auto sumCounters = [&] {
        const __m128i sums = _mm_sad_epu8(counters, zero);
        breaks += static_cast<std::size_t>(_mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
        counters = zero;
        steps = 0;
    };
    for (; at + 17 <= text.size(); at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
        const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
        counters = _mm_sub_epi8(counters, _mm_or_si128(_mm_cmpeq_epi8(here, lf), lone));
        if (++steps == kStepsPerSum) {
            sumCounters();
        }
    }
    sumCounters();
#endif
    for (; at < text.size(); ++at) {
        if (data[at] == '\n' || (data[at] == '\r' && (at + 1 == text.size() || data[at + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

#ifdef TARNWICK_BYTESCAN_AVX2
__attribute__((target("avx2"))) std::size_t sumByteCounters(__m256i counters) {
    const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
    return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                    _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
}

// The breaks among thirty-two bytes as 0xFF bytes: an LF, or a CR whose next byte is no LF.
__attribute__((target("avx2"))) inline __m256i lineBreaksAt(const char* bytes) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 1));
    const __m256i lone =
        _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf), _mm256_cmpeq_epi8(here, _mm256_set1_epi8('\r')));
    return _mm256_or_si256(_mm256_cmpeq_epi8(here, lf), lone);
}

__attribute__((target("avx2,popcnt"))) std::size_t lastBreaksFrom(std::string_view text, std::size_t from);

__attribute__((target("avx2"))) inline std::uint32_t maskOf(__m256i bytes) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

// The same, sixty-four bytes at a step.
__attribute__((target("avx2"))) std::size_t countLineBreaksAvx2(std::string_view text) {
    const char* data = text.data();
    std::size_t breaks = 0;
    std::size_t at = 0;
    constexpr int kStepsPerSum = 127; // two per step
    const __m256i zero = _mm256_setzero_si256();
    __m256i counters = zero;
    int steps = 0;
    for (; at + 65 <= text.size(); at += 64) {
        counters = _mm256_sub_epi8(counters, lineBreaksAt(data + at));
        counters = _mm256_sub_epi8(counters, lineBreaksAt(data + at + 32));
        if (++steps == kStepsPerSum) {
            breaks += sumByteCounters(counters);
            counters = zero;
            steps = 0;
        }
    }
    breaks += sumByteCounters(counters);
    if (text.size() < 65) {
        return breaks + countLineBreaksSse2(text.substr(at));
    }
    return breaks + lastBreaksFrom(text, at);
}

// The breaks in text[from, size) for a text of 64 bytes and more, read as its last sixty-four
// bytes at once: one step instead of a tail taken a byte at a time (most texts counted are a few
// lines between two that hold items, so their tails are a good part of the work).
__attribute__((target("avx2,popcnt"))) std::size_t lastBreaksFrom(std::string_view text, std::size_t from) {
    const char* last = text.data() + text.size() - 64;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last + 32));
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const std::uint64_t lfs = maskOf(_mm256_cmpeq_epi8(low, lf)) | std::uint64_t{maskOf(_mm256_cmpeq_epi8(high, lf))}
                                                                       << 32;
    const std::uint64_t crs = maskOf(_mm256_cmpeq_epi8(low, cr)) | std::uint64_t{maskOf(_mm256_cmpeq_epi8(high, cr))}
                                                                       << 32;
    // A CR with no LF behind it (the last byte's CR has none) is a break of its own.
    const std::uint64_t breaks = lfs | (crs & ~(lfs >> 1));
    const std::size_t counted = from - (text.size() - 64); // bytes of the window already counted
    const std::uint64_t uncounted = counted >= 64 ? 0 : ~std::uint64_t{0} << counted;
    return static_cast<std::size_t>(__builtin_popcountll(breaks & uncounted));
}
#endif

} // namespace

// Kept: ten times as fast as std::count for LF and memchr for CR on bench_scans'
// BM_CountLineBreaks (1.18 to 1.36 ms against 11.3 to 15.1 ms).
std::size_t countLineBreaks(std::string_view text) {
#ifdef TARNWICK_BYTESCAN_AVX2
    if (haveAvx2()) {
        return countLineBreaksAvx2(text);
    }
#endif
    return countLineBreaksSse2(text);
}

// Kept: three times as fast as memchr for each byte in turn on bench_extractors'
// BM_ExtractEmails (12.7 to 13.3 ms against 39.4 to 40.0 ms; find_first_of 82.7 to 90.5 ms).
std::size_t findEitherOrPair(std::string_view text, std::size_t from, char a, char b, const char (&pair)[2]) {
#ifdef TARNWICK_BYTESCAN_AVX2
    if (haveAvx2()) {
        return findEitherOrPairAvx2(text, from, a, b, pair);
    }
#endif
    const char* data = text.data();
    std::size_t at = from;
#ifdef __SSE2__
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i wantFirst = _mm_set1_epi8(pair[0]);
    const __m128i wantSecond = _mm_set1_epi8(pair[1]);
    for (; at + 17 <= text.size(); at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
        const __m128i byteHits = _mm_or_si128(_mm_cmpeq_epi8(here, wantA), _mm_cmpeq_epi8(here, wantB));
        const __m128i pairHits = _mm_and_si128(_mm_cmpeq_epi8(here, wantFirst), _mm_cmpeq_epi8(next, wantSecond));
        const int mask = _mm_movemask_epi8(_mm_or_si128(byteHits, pairHits));
        if (mask != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    return findEitherOrPairBytewise(text, at, a, b, pair);
}

namespace {

bool makesPair(const char* at, const BytePair& pair) {
    return isOneOf(at[0], pair.firsts) && isOneOf(at[1], pair.seconds);
}

std::size_t findAnyOfThreePairsBytewise(std::string_view text, std::size_t at, const BytePair (&pairs)[3]) {
    for (; at + 1 < text.size(); ++at) {
        const char* here = text.data() + at;
        if (makesPair(here, pairs[0]) || makesPair(here, pairs[1]) || makesPair(here, pairs[2])) {
            return at;
        }
    }
    return text.size();
}

#ifdef TARNWICK_BYTESCAN_AVX2
__attribute__((target("avx2"))) __m256i pairHits(__m256i here, __m256i next, const BytePair& pair) {
    const __m256i firsts = _mm256_or_si256(_mm256_cmpeq_epi8(here, _mm256_set1_epi8(pair.firsts[0])),
                                           _mm256_cmpeq_epi8(here, _mm256_set1_epi8(pair.firsts[1])));
    const __m256i seconds = _mm256_or_si256(_mm256_cmpeq_epi8(next, _mm256_set1_epi8(pair.seconds[0])),
                                            _mm256_cmpeq_epi8(next, _mm256_set1_epi8(pair.seconds[1])));
    return _mm256_and_si256(firsts, seconds);
}

__attribute__((target("avx2"))) std::size_t findAnyOfThreePairsAvx2(std::string_view text, std::size_t at,
                                                                    const BytePair (&pairs)[3]) {
    const char* data = text.data();
    for (; at + 33 <= text.size(); at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 1));
        const __m256i hits =
            _mm256_or_si256(pairHits(here, next, pairs[0]),
                            _mm256_or_si256(pairHits(here, next, pairs[1]), pairHits(here, next, pairs[2])));
        const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits));
        if (mask != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(mask));
        }
    }
    return findAnyOfThreePairsBytewise(text, at, pairs);
}
#endif

#ifdef __SSE2__
__m128i pairHits(__m128i here, __m128i next, const BytePair& pair) {
    const __m128i firsts = _mm_or_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(pair.firsts[0])),
                                        _mm_cmpeq_epi8(here, _mm_set1_epi8(pair.firsts[1])));
    const __m128i seconds = _mm_or_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(pair.seconds[0])),
                                         _mm_cmpeq_epi8(next, _mm_set1_epi8(pair.seconds[1])));
    return _mm_and_si128(firsts, seconds);
}
#endif

} // namespace

// Kept: twice as fast as memchr for each first byte in turn on bench_extractors'
// BM_ExtractFaxNumbers (23.8 to 25.1 ms against 52.5 to 64.2 ms).
std::size_t findAnyOfThreePairs(std::string_view text, std::size_t from, const BytePair (&pairs)[3]) {
#ifdef TARNWICK_BYTESCAN_AVX2
    if (haveAvx2()) {
        return findAnyOfThreePairsAvx2(text, from, pairs);
    }
#endif
    std::size_t at = from;
#ifdef __SSE2__
    const char* data = text.data();
    for (; at + 17 <= text.size(); at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
        const __m128i hits = _mm_or_si128(pairHits(here, next, pairs[0]),
                                          _mm_or_si128(pairHits(here, next, pairs[1]), pairHits(here, next, pairs[2])));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    return findAnyOfThreePairsBytewise(text, at, pairs);
}

// Kept: twice as fast as std::transform on bench_scans' BM_LowerCase (9.75 to 11.1 ms against
// 19.7 to 22.2 ms).
void lowerAsciiInPlace(char* bytes, std::size_t size) {
    std::size_t at = 0;
#ifdef __SSE2__
    // Shifted so that 'A' to 'Z' become the 26 smallest signed byte values.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; at + 16 <= size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i upper = _mm_cmplt_epi8(_mm_add_epi8(chunk, shift), limit);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + at), _mm_add_epi8(chunk, _mm_and_si128(upper, caseBit)));
    }
#endif
    for (; at < size; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 'A' && byte <= 'Z') {
            bytes[at] = static_cast<char>(byte + 0x20);
        }
    }
}

} // namespace tarnwick::text::bytescan
