#pragma once
// The store-review prompt, in two asynchronous steps as phone stores have it: request a review flow
// (an error code and, on success, the information to launch it), then launch it (an error code and
// whether the prompt was shown). Answers arrive on the main thread.
//
//   Services::Review().RequestReviewFlow([](ReviewError error, std::optional<ReviewInfo> info) {
//       if (error == ReviewError::NoError && info) Services::Review().LaunchReviewFlow(*info, onLaunched);
//   });

#include <functional>
#include <optional>
#include <string>

namespace Cubrix {

enum class ReviewError { NoError, Unavailable, AlreadyRunning, InvalidRequest };

struct ReviewInfo {
    int token = 0;
};

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;

    virtual void RequestReviewFlow(std::function<void(ReviewError, std::optional<ReviewInfo>)> onAnswer) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError, bool launched)> onAnswer) = 0;
    static const char* ErrorName(ReviewError error);

    // The store page a desktop prompt opens when the player agrees; phone stores know their own.
    void SetStoreLink(std::string link) { m_storeLink = std::move(link); }
    const std::string& storeLink() const { return m_storeLink; }

private:
    std::string m_storeLink;
};

}  // namespace Cubrix
