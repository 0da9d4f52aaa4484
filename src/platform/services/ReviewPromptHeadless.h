/*
 * Replays scripted answers inside the call, where the desktop prompt answers later. Until
 * something is scripted, both steps succeed. Calls are counted even when no callback is given.
 */
#pragma once
// The headless review prompt: answers as the test scripts it and counts the launches.

#include "platform/services/ReviewPrompt.h"

namespace Cubrix {

class ReviewPromptHeadless : public ReviewPrompt {
public:
    // withInfo matters for NoError: with false the caller gets NoError and no info, a case its own
    // check has to handle. Other errors come without info whatever it says.
    void ScriptRequest(ReviewError error, bool withInfo = true) {
        m_requestError = error;
        m_requestGivesInfo = withInfo;
    }
    void ScriptLaunch(ReviewError error, bool launched) {
        m_launchError = error;
        m_launched = launched;
    }
    int requests() const { return m_requests; }
    int launches() const { return m_launches; }

    void RequestReviewFlow(std::function<void(ReviewError, std::optional<ReviewInfo>)> onAnswer) override {
        ++m_requests;
        if (!onAnswer) return;
        if (m_requestError == ReviewError::NoError && m_requestGivesInfo) onAnswer(ReviewError::NoError, ReviewInfo{1});
        else onAnswer(m_requestError, std::nullopt);
    }
    // The token is not checked, so a launch without a prior request is answered like any other.
    void LaunchReviewFlow(ReviewInfo, std::function<void(ReviewError, bool launched)> onAnswer) override {
        ++m_launches;
        if (onAnswer) onAnswer(m_launchError, m_launched);
    }

private:
    ReviewError m_requestError = ReviewError::NoError;
    bool m_requestGivesInfo = true;
    ReviewError m_launchError = ReviewError::NoError;
    bool m_launched = true;
    int m_requests = 0;
    int m_launches = 0;
};

}  // namespace Cubrix
