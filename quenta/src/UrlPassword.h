// UrlPassword masks the password of a URL of the form scheme://user:password@host as the password
// property is masked in the log: everything from the first ":" after the scheme to the last "@"
// becomes "********" (user:password@host without a scheme is masked the same way). Every URL the
// component logs or puts into an error text goes through it. A URL without "@" stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace quenta {

class UrlPassword {
public:
    template <class Char>
    static std::basic_string<Char> mask(std::basic_string_view<Char> url) {
        std::size_t start = 0;
        for (std::size_t i = 0; i + 2 < url.size(); ++i) {
            if (url[i] == Char(':') && url[i + 1] == Char('/') && url[i + 2] == Char('/')) {
                start = i + 3;
                break;
            }
        }
        const std::size_t at = url.rfind(Char('@'));
        const std::size_t colon = url.find(Char(':'), start);
        std::basic_string<Char> out(url);
        if (at != url.npos && at >= start && colon < at) {
            out.replace(colon + 1, at - colon - 1, std::basic_string<Char>(8, Char('*')));
        }
        return out;
    }
    static std::string mask(const std::string& url) { return mask(std::string_view(url)); }
    static std::u16string mask(const std::u16string& url) { return mask(std::u16string_view(url)); }
};

} // namespace quenta
