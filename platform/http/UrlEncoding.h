// Percent-encoding of the parts of a link (RFC 3986): query values, mail subjects and bodies. Bytes are
// encoded one by one, so UTF-8 text comes out as its %XX sequences.
#pragma once

#include <string>
#include <string_view>

namespace platform::http {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) and those in keep becomes %XX (upper-case hex).
// A space is "%20", never "+": mail clients and tracking hosts read "+" as a plus.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
// %XX back to its byte; a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace platform::http
