#include "shell/browser/RedirectProbe.h"

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "shell/QtText.h"

namespace tarnwick::shell {

namespace {

// A page that names its target only by a delayed refresh or script: how long the probe waits for
// it after the page has loaded.
constexpr int kGraceMs = 1500;

// Chromium's code for a load that was abandoned.
constexpr int kAbortedLoad = -3;

// The target of the page's refresh element, and its text for the block page test.
const char* const kRefreshScript = R"js(
(function () {
    const refresh = Array.from(document.querySelectorAll("meta[http-equiv]"))
        .find(meta => meta.httpEquiv.toLowerCase() === "refresh");
    let target = "";
    if (refresh) {
        const match = /url\s*=\s*['"]?([^'"]+)/i.exec(refresh.content || "");
        if (match) {
            try { target = new URL(match[1].trim(), document.baseURI).href; } catch (e) { target = ""; }
        }
    }
    const body = document.body;
    return {target: target, text: body ? body.outerText : "", address: location.href};
})()
)js";

harvest::RedirectAnswer failed(const QString& problem) {
    harvest::RedirectAnswer answer;
    answer.outcome = harvest::RedirectAnswer::Outcome::Failed;
    answer.problem = toGbk(problem);
    return answer;
}

harvest::RedirectAnswer target(const QUrl& url) {
    harvest::RedirectAnswer answer;
    answer.outcome = harvest::RedirectAnswer::Outcome::Target;
    answer.target = toGbk(url.toString(QUrl::FullyEncoded));
    return answer;
}

} // namespace

RedirectProbe::RedirectProbe(QWebEngineProfile* profile, QObject* parent) : QuietPage(profile, parent) {
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    connect(this, &QWebEnginePage::loadingChanged, this, &RedirectProbe::onLoadingChanged);
}

harvest::RedirectAnswer RedirectProbe::follow(const QUrl& url, const harvest::EngineAddressTest& engineAddress,
                                              int timeoutMs) {
    m_elapsed.start();
    m_engineAddress = &engineAddress;
    m_answer.reset();
    m_asking = true;
    m_ownRequestPending = true;
    QEventLoop loop;
    m_loop = &loop;
    QTimer::singleShot(timeoutMs, &loop,
                       [this] { finishWith(failed(QStringLiteral("the redirect gave no answer in time"))); });
    load(url);
    if (!m_answer) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_asking = false;
    m_engineAddress = nullptr;
    triggerAction(QWebEnginePage::Stop);
    harvest::RedirectAnswer answer = m_answer.value_or(failed(QStringLiteral("the redirect gave no answer")));
    answer.elapsedMs = static_cast<int>(m_elapsed.elapsed());
    return answer;
}

bool RedirectProbe::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!m_asking || m_answer) {
        return false;
    }
    if (!isMainFrame) {
        return false; // frames of the engine's answer are no part of the question
    }
    if (m_ownRequestPending && type == NavigationTypeTyped) {
        m_ownRequestPending = false;
        return true;
    }
    if ((*m_engineAddress)(toGbk(url.toString(QUrl::FullyEncoded)))) {
        return true; // still on the engine's way
    }
    finishWith(target(url));
    return false;
}

void RedirectProbe::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (!m_asking || m_answer) {
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        readRefresh();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.errorCode() != kAbortedLoad) { // an earlier question's load, stopped
            finishWith(failed(info.errorString().isEmpty() ? QStringLiteral("error %1").arg(info.errorCode())
                                                           : info.errorString()));
        }
        break;
    default:
        break;
    }
}

// A page of the engine that names the site by a refresh element only (its delay may be long), or
// by a script that goes there a moment later, or by nothing: the page itself is the answer.
void RedirectProbe::readRefresh() {
    QPointer<RedirectProbe> self(this);
    runJavaScript(QString::fromLatin1(kRefreshScript), QWebEngineScript::ApplicationWorld,
                  [self](const QVariant& result) {
                      if (!self || !self->m_asking || self->m_answer) {
                          return;
                      }
                      const QVariantMap values = result.toMap();
                      const QUrl refresh(values.value(QStringLiteral("target")).toString());
                      if (refresh.isValid() && !refresh.isEmpty() &&
                          !(*self->m_engineAddress)(toGbk(refresh.toString(QUrl::FullyEncoded)))) {
                          self->finishWith(target(refresh));
                          return;
                      }
                      harvest::RedirectAnswer page;
                      page.outcome = harvest::RedirectAnswer::Outcome::Page;
                      page.address = toGbk(values.value(QStringLiteral("address")).toString());
                      page.bodyText = toGbk(values.value(QStringLiteral("text")).toString());
                      QTimer::singleShot(kGraceMs, self, [self, page] {
                          if (self && self->m_asking && !self->m_answer) {
                              self->finishWith(page);
                          }
                      });
                  });
}

void RedirectProbe::finishWith(harvest::RedirectAnswer answer) {
    if (m_answer) {
        return;
    }
    m_answer = std::move(answer);
    if (m_loop) {
        m_loop->quit();
    }
}

} // namespace tarnwick::shell
