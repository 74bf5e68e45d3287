/*
 * Puts a StoreProblem into one English sentence for the command line. It joins the problem's file,
 * reason and set-aside path in the phrasing that fits each kind.
 */
#include "store/StoreProblem.h"

namespace tarnwick::store {

std::string describeInEnglish(const StoreProblem& problem) {
    // This shared phrase starts most of the messages below.
    const std::string store = "the results store " + problem.file;
    switch (problem.kind) {
    case StoreProblem::Kind::Missing:
        return "there is no results store " + problem.file;
    case StoreProblem::Kind::CannotOpen:
        return "cannot open " + store + ": " + problem.reason;
    case StoreProblem::Kind::SetAside:
        return store + " was damaged or no store (" + problem.reason + "): it is kept as " + problem.setAsideAs +
               " and a new store was made";
    case StoreProblem::Kind::Damaged:
        return store + " is damaged or no store (" + problem.reason + "); the next harvest sets it aside";
    case StoreProblem::Kind::MadeByNewer:
        return store + " was " + problem.reason + "; it is left as it is";
    case StoreProblem::Kind::CannotWrite:
        return "cannot write " + store + ": " + problem.reason;
    }
    // A kind outside the enumerators gets only the store's name.
    return store;
}

} // namespace tarnwick::store
