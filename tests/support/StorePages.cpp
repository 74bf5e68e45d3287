#include "support/StorePages.h"

#include "text/Gbk.h"

namespace tarnwick::testing {

std::vector<extract::ResultRecord> StorePage::records() const {
    std::vector<extract::ResultRecord> records;
    for (const std::string& value : values) {
        records.push_back({value, source});
    }
    return records;
}

std::chrono::sys_seconds testTime(int second) {
    using namespace std::chrono;
    return sys_days{year{2026} / December / 13} + hours{9} + seconds{second};
}

StorePage storePage(std::vector<std::string> values, std::int32_t row, long long pageValue, extract::ContactKind kind,
                    int second) {
    StorePage page;
    page.source.kind = kind;
    page.source.keyword = gbk::fromUtf8("深圳 旅游 mail: 第" + std::to_string(row) + "行");
    page.source.row = row;
    page.source.engine = "https://www.baidu.com";
    page.source.page = pageValue;
    page.source.url = "https://www.baidu.com/s?wd=" + std::to_string(row) + "&pn=" + std::to_string(pageValue);
    page.source.foundAt = testTime(second);
    page.values = std::move(values);
    return page;
}

store::RunDescription harvestRunDescription(int second) {
    store::RunDescription run;
    run.started = testTime(second);
    run.engines = {"https://www.baidu.com"};
    run.kinds = {extract::ContactKind::Email};
    run.keywords = "list.txt";
    run.rows = "all";
    return run;
}

std::vector<std::string> exportedItems(store::ResultStore& store, const store::ExportQuery& query) {
    std::vector<std::string> items;
    store.exportItems(query, [&items](const store::StoredItem& item) {
        items.push_back(std::string(item.kind) + " " + std::string(item.value));
    });
    return items;
}

std::vector<std::string> itemsOfRun(store::ResultStore& store, std::int64_t run) {
    return exportedItems(store, {.run = run});
}

} // namespace tarnwick::testing
