#pragma once

#include <string_view>

namespace lumok {

// True when the two characters after the first "*" from the seventh character on, read as a hexadecimal
// number, equal the exclusive or of the characters between the "$" and that "*". No "*", no match.
bool ChecksumMatches(std::string_view sentence);

// Field fieldNumber (1 = the one after the address "$GPxxx"), whole; empty when the field is empty or absent.
// Commas and the "*" end a field.
std::string_view ExtractField(std::string_view sentence, int fieldNumber);

}  // namespace lumok
