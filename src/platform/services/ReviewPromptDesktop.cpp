#include "platform/services/ReviewPromptDesktop.h"

#include <SDL.h>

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
    if (info.token <= 0 || info.token >= m_nextToken) {
        m_mainThread.Post([onAnswer = std::move(onAnswer)] {
            if (onAnswer) onAnswer(ReviewError::InvalidRequest, false);
        });
        return;
    }
    // Shown from the main thread's queue, like a store's own sheet, not inside the caller's frame step.
    m_mainThread.Post([this, onAnswer = std::move(onAnswer)] {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Later"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Rate now"},
        };
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window, "Quarrydale",
                                     "Enjoying Quarrydale? A rating in the store helps a lot.", 2, buttons,
                                     nullptr};
        int chosen = 0;
        // A headless run has no window to ask over.
        if (!window || SDL_ShowMessageBox(&box, &chosen) != 0) {
            if (onAnswer) onAnswer(ReviewError::Unavailable, false);
            return;
        }
        if (chosen == 1 && !storeLink().empty()) m_links.OpenURL(storeLink());
        if (onAnswer) onAnswer(ReviewError::NoError, true);
    });
}

}  // namespace Cubrix
