#pragma once
// Text encodings game scripts use: base64 (RFC 4648, standard alphabet, with padding) and
// MD5 digests written as 32 lower-case hexadecimal digits.

#include <string>

namespace gm {

std::string base64_encode(const std::string& bytes);
// Spaces and line ends are skipped and missing padding is tolerated; any other character
// outside the alphabet, or a misplaced "=", is reported on the console and gives "".
std::string base64_decode(const std::string& text);

// MD5 of the text's UTF-8 bytes.
std::string md5_string_utf8(const std::string& text);
// MD5 of the text as UTF-16 little-endian code units (two bytes per unit, surrogate pairs
// beyond U+FFFF); a byte that is not valid UTF-8 stands for U+FFFD.
std::string md5_string_unicode(const std::string& text);

}  // namespace gm
