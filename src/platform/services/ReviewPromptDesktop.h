#pragma once
// The desktop review prompt: a small in-game dialog ("Rate now" / "Later"); agreeing opens the store link
// through the link opener.

#include "platform/services/ReviewPrompt.h"

namespace Cubrix {

class MainThreadQueue;
class UrlOpener;

class ReviewPromptDesktop : public ReviewPrompt {
public:
    ReviewPromptDesktop(MainThreadQueue& mainThread, UrlOpener& links) : m_mainThread(mainThread), m_links(links) {}

    void RequestReviewFlow(std::function<void(ReviewError, std::optional<ReviewInfo>)> onAnswer) override;
    void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError, bool launched)> onAnswer) override;

private:
    MainThreadQueue& m_mainThread;
    UrlOpener& m_links;
    int m_nextToken = 1;
};

}  // namespace Cubrix
