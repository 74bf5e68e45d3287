#pragma once

#include <string>

namespace tarnwick::store {

// Something wrong with the results store, for the front ends to say in their own words.
struct StoreProblem {
    enum class Kind {
        Missing,     // there is no store in the folder (reading only)
        CannotOpen,  // it cannot be opened or made (a folder that cannot be written, no such folder)
        SetAside,    // it was damaged or no store: renamed to setAsideAs, a new one made
        Damaged,     // it is damaged (reading only: a run sets it aside)
        MadeByNewer, // a later version of the program made it; it is left as it is
        CannotWrite, // a write failed (a full disk); the run goes on without the store
    };
    Kind kind = Kind::CannotOpen;
    std::string file;       // the store's path
    std::string setAsideAs; // SetAside: the damaged file's new path
    std::string reason;     // the system's or SQLite's words, English
};

// The problem in English, for the command line: "the results store FILE ...".
std::string describeInEnglish(const StoreProblem& problem);
// The problem in Chinese (GBK), for the window; the run goes on without the store where it says so.
std::string describeInChinese(const StoreProblem& problem);

} // namespace tarnwick::store
