// The browser build reads every stored text with its own UTF-8 walker instead of ICU: on any bytes
// it must give what ICU gives, unit for unit, and write the units back as ICU does.
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::Utf8;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string expected(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(expected.data()), static_cast<int32_t>(expected.size()), &length,
                         bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
    expected.resize(static_cast<size_t>(length));
    const std::u16string units = Utf8::ToUtf16(bytes);
    if (units != expected) std::abort();

    size_t offset = 0;
    int32_t icuOffset = 0;
    for (size_t count = 0; offset < bytes.size(); ++count) {
        U8_FWD_1(data, icuOffset, static_cast<int32_t>(size));
        offset = Utf8::PrefixBytes(bytes, count + 1);
        if (offset != static_cast<size_t>(icuOffset)) std::abort();
    }
    if (Utf8::ToCodePoints(bytes).size() > units.size()) std::abort();

    // The units as 16-bit values, lone surrogates among them, written back.
    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    std::string written(raw.size() * 3, '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(written.data(), static_cast<int32_t>(written.size()), &length, reinterpret_cast<const UChar*>(raw.data()),
                       static_cast<int32_t>(raw.size()), 0xFFFD, nullptr, &status);
    written.resize(static_cast<size_t>(length));
    if (Utf8::FromUtf16(raw) != written) std::abort();
    return 0;
}
