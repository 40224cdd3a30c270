/*
 * Decodes one UTF-8 sequence per call: the lead byte gives the length and the top bits, and each
 * following byte adds six more.
 */
#include "engine/render/Utf8.h"

namespace engine {

// Stop at the NUL before calling, because a call on it returns 0 and steps past it.
char32_t nextCodePoint(const char*& p)
{
    const auto lead = static_cast<unsigned char>(*p++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if (lead >= 0xf8 || lead < 0xc0)
        return 0xfffd;
    if (lead >= 0xf0) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xe0) {
        extra = 2;
        c = lead & 0x0f;
    } else {
        extra = 1;
        c = lead & 0x1f;
    }
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xc0) != 0x80)
            return 0xfffd;
        // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (next & 0x3f);
    }
    p += extra;
    return c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff) ? 0xfffd : c;
}

} // namespace engine
