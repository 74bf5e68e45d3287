#pragma once

#include <string>
#include <vector>

#include "formats/RecordWriter.h"
#include "tools/Merge.h"

namespace tarnwick::tools {

// Merges the result records of every input file (csv or jsonl, as format says; the outputs of
// runs over parts of one keyword list, say) into output, in the order met: the inputs in order,
// each from its top. A record whose kind and value came before is dropped, so the record kept is
// the first one, with where it was found; kind and value compare byte for byte, as a run's
// duplicate filter compares. Each record kept is written as it stood in its file (csv ending with
// CR LF, jsonl with LF). A csv output begins with the first header row met (with its byte-order
// mark, if its file had one); every input's header row must name the same columns, and files
// without any row add nothing.
//
// Every input is read before output is replaced, so output may be one of them. An input that
// cannot be read, or that is no such file ("FILE: line N: ..."), ends the merge there and leaves
// output untouched; the count is then that of the distinct records before it.
MergeOutcome mergeRecordFiles(const std::vector<std::string>& inputs, const std::string& output,
                              formats::Format format);

} // namespace tarnwick::tools
