#pragma once
// A web view carried by a scene object: made when first asked for, closed with its object.

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/Services.h"
#include "platform/services/WebView.h"

namespace Cubrix {

class WebViewObject : public Component {
public:
    WebViewObject() = default;
    // A copy of a template opens a view of its own.
    WebViewObject(const WebViewObject& other) : Component(other) {}
    WebViewObject& operator=(const WebViewObject&) = delete;

    WebView& View() {
        if (!m_view) m_view = Services::WebPages().Create();
        return *m_view;
    }

    void OnDestroy() override { m_view.reset(); }

private:
    std::unique_ptr<WebView> m_view;
};

}  // namespace Cubrix
