/*
 * Create makes one record with two owners, the service's list and the new view, so each call on
 * the view writes straight into what views() returns. No page is loaded and no callback runs by
 * itself.
 */
#pragma once
// Headless web views: each keeps a record of what it was asked to do, which stays readable after
// the view is closed; a test answers through the recorded callbacks.

#include <memory>
#include <vector>

#include "platform/services/WebView.h"

namespace Cubrix {

struct WebViewRecord {
    // Empty until Init has run; calling an unset std::function throws, so check a callback before
    // answering through it.
    WebViewCallbacks callbacks;
    bool initialised = false;
    bool transparent = true;
    bool zoom = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    int textZoom = 0;
    bool visible = false;
    bool cacheCleared = false;
    // A page loaded twice appears twice.
    std::vector<std::string> loaded;  // the addresses, in order
    bool closed = false;
};

class WebPagesHeadless : public WebViewService {
public:
    std::unique_ptr<WebView> Create() override;
    const std::vector<std::shared_ptr<WebViewRecord>>& views() const { return m_views; }

private:
    // Shared pointers keep a record in place when the list grows and alive after its view is gone.
    std::vector<std::shared_ptr<WebViewRecord>> m_views;
};

class WebViewHeadless : public WebView {
public:
    explicit WebViewHeadless(std::shared_ptr<WebViewRecord> record) : m_record(std::move(record)) {}
    ~WebViewHeadless() override { m_record->closed = true; }

    void Init(WebViewCallbacks callbacks, bool transparent, bool zoom, const std::string&) override {
        m_record->callbacks = std::move(callbacks);
        m_record->initialised = true;
        m_record->transparent = transparent;
        m_record->zoom = zoom;
    }
    void SetMargins(int left, int top, int right, int bottom) override {
        m_record->left = left;
        m_record->top = top;
        m_record->right = right;
        m_record->bottom = bottom;
    }
    void SetTextZoom(int percent) override { m_record->textZoom = percent; }
    void SetVisibility(bool visible) override { m_record->visible = visible; }
    void ClearCache(bool includeDiskFiles) override { m_record->cacheCleared = includeDiskFiles; }
    void LoadURL(const std::string& url) override { m_record->loaded.push_back(url); }

private:
    std::shared_ptr<WebViewRecord> m_record;
};

// Defined after WebViewHeadless because make_unique needs the complete type, and inline because
// several sources may include this header.
inline std::unique_ptr<WebView> WebPagesHeadless::Create() {
    m_views.push_back(std::make_shared<WebViewRecord>());
    return std::make_unique<WebViewHeadless>(m_views.back());
}

}  // namespace Cubrix
