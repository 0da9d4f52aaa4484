#include "platform/text/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace Cubrix {

std::vector<bool> LineBreaks::Opportunities(const std::u32string& characters) {
    std::vector<bool> opportunities(characters.size() + 1, false);
    icu::UnicodeString text;
    std::vector<size_t> characterAt;  // UTF-16 unit -> character index
    for (size_t i = 0; i < characters.size(); ++i) {
        const int32_t before = text.length();
        text.append(static_cast<UChar32>(characters[i]));
        characterAt.insert(characterAt.end(), static_cast<size_t>(text.length() - before), i);
    }
    characterAt.push_back(characters.size());
    // Making the iterator costs far more than using it, so each thread keeps one.
    thread_local UErrorCode status = U_ZERO_ERROR;
    thread_local std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without ICU's data, after every blank, as a plain text editor does.
        for (size_t i = 1; i < characters.size(); ++i) opportunities[i] = characters[i - 1] == U' ';
        return opportunities;
    }
    breaks->setText(text);
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
        opportunities[characterAt[static_cast<size_t>(at)]] = true;
    return opportunities;
}

}  // namespace Cubrix
