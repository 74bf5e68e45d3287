#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "extract/ResultRecord.h"
#include "store/ResultStore.h"

// Pages of items to store, and what a store holds, for the store's tests.
namespace tarnwick::testing {

// One result page's items with where they were found.
struct StorePage {
    extract::ResultSource source;
    std::vector<std::string> values;

    std::vector<extract::ResultRecord> records() const;
};

// A page of the keyword line at row with the page value, found at the given second of a day.
StorePage storePage(std::vector<std::string> values, std::int32_t row = 0, long long pageValue = 0,
                    extract::ContactKind kind = extract::ContactKind::Email, int second = 0);

// A run of the command line over the Baidu engine, started at the given second.
store::RunDescription harvestRunDescription(int second = 0);

// "kind value" of every item the query selects, in order.
std::vector<std::string> exportedItems(store::ResultStore& store, const store::ExportQuery& query = {});

// The store's items' "kind value" of one run.
std::vector<std::string> itemsOfRun(store::ResultStore& store, std::int64_t run);

// The time of the given second of the test's day.
std::chrono::sys_seconds testTime(int second);

} // namespace tarnwick::testing
