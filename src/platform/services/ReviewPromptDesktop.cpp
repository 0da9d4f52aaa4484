/*
 * Plays the two-step store flow with a dialog: a request hands out a numbered token, and a launch
 * needs such a token before it shows the dialog. The request's answer and a refusal go through the
 * main-thread queue; otherwise the answer comes from the button press.
 */
#include "platform/services/ReviewPromptDesktop.h"

#include "platform/services/InGameDialog.h"
#include "platform/services/UrlOpener.h"
#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

void ReviewPromptDesktop::RequestReviewFlow(std::function<void(ReviewError, std::optional<ReviewInfo>)> onAnswer) {
    const ReviewInfo info{m_nextToken++};
    m_mainThread.Post([onAnswer = std::move(onAnswer), info] {
        if (onAnswer) onAnswer(ReviewError::NoError, info);
    });
}

void ReviewPromptDesktop::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError, bool launched)> onAnswer) {
    // Tokens start at 1, so a default ReviewInfo with token 0 is refused, as is a number not
    // handed out yet.
    if (info.token <= 0 || info.token >= m_nextToken) {
        m_mainThread.Post([onAnswer = std::move(onAnswer)] {
            if (onAnswer) onAnswer(ReviewError::InvalidRequest, false);
        });
        return;
    }
    InGameDialog::Show("Quarrydale", "Enjoying Quarrydale?\nA rating in the store helps a lot.", {"Later", "Rate now"},
                       [this, onAnswer = std::move(onAnswer)](int choice) {
                           // Index 1 is "Rate now" in the list above, so the two must change
                           // together. Either button reports launched as true, since the prompt
                           // was shown.
                           if (choice == 1 && !storeLink().empty()) m_links.OpenURL(storeLink());
                           if (onAnswer) onAnswer(ReviewError::NoError, true);
                       });
}

}  // namespace Cubrix
