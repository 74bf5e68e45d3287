#pragma once

class QWebEnginePage;

namespace tarnwick::shell {

// Empties the browsing history of the browser a run loads its pages in; its HTTP cache is always
// empty. Waits for nothing, so no event (and no page step of a run) is handled while it works.
class BrowserCleaner {
public:
    explicit BrowserCleaner(QWebEnginePage& page) : m_page(page) {}

    // The clean operation (the cleaner's "清理" button): reports nothing and never throws.
    void clean();

private:
    QWebEnginePage& m_page;
};

} // namespace tarnwick::shell
