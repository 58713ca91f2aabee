#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A reader of iCalendar text (RFC 5545) that checks what every consumer relies on: CR LF line ends,
// lines of at most 75 octets, folding by a leading blank, and the properties an event must have.
namespace lumok::test {

struct CalendarEvent {
    std::map<std::string, std::vector<std::string>> properties;  // name to values, in order

    const std::string& Value(const std::string& name) const { return properties.at(name).front(); }
    std::size_t Count(const std::string& name) const {
        const auto found = properties.find(name);
        return found == properties.end() ? 0 : found->second.size();
    }
};

struct ParsedCalendar {
    std::vector<std::string> lines;  // unfolded
    std::vector<CalendarEvent> events;
};

// A TEXT value with its escapes undone.
inline std::string UnescapedText(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
            text += value[i] == 'n' || value[i] == 'N' ? '\n' : value[i];
        } else {
            text += value[i];
        }
    }
    return text;
}

// YYYYMMDDTHHMMSSZ.
inline bool IsUtcDateTime(std::string_view value) {
    if (value.size() != 16 || value[8] != 'T' || value[15] != 'Z') {
        return false;
    }
    for (std::size_t i = 0; i < 15; ++i) {
        if (i != 8 && (value[i] < '0' || value[i] > '9')) {
            return false;
        }
    }
    return true;
}

// Adds a failure for each rule the text breaks.
inline ParsedCalendar ParseCalendar(const std::string& text) {
    ParsedCalendar parsed;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text after the last CR LF: " << text.substr(at);
            break;
        }
        const std::string line = text.substr(at, end - at);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed in " << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "a bare carriage return in " << line;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            EXPECT_FALSE(line.size() > 1 && (static_cast<unsigned char>(line[1]) & 0xC0) == 0x80)
                << "a UTF-8 sequence split by the fold before " << line;
            if (parsed.lines.empty()) {
                ADD_FAILURE() << "a continuation line first";
            } else {
                parsed.lines.back() += line.substr(1);
            }
        } else {
            parsed.lines.push_back(line);
        }
        at = end + 2;
    }
    EXPECT_FALSE(parsed.lines.empty());
    if (parsed.lines.empty()) {
        return parsed;
    }
    EXPECT_EQ(parsed.lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(parsed.lines.back(), "END:VCALENDAR");
    bool version = false;
    bool product = false;
    CalendarEvent* event = nullptr;
    for (const std::string& line : parsed.lines) {
        const std::size_t colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << line;
        if (colon == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, colon);
        const std::string value = line.substr(colon + 1);
        if (line == "BEGIN:VEVENT") {
            EXPECT_EQ(event, nullptr) << "an event inside an event";
            event = &parsed.events.emplace_back();
        } else if (line == "END:VEVENT") {
            EXPECT_NE(event, nullptr) << "an event ended that did not begin";
            event = nullptr;
        } else if (event != nullptr) {
            event->properties[name].push_back(value);
        } else {
            version = version || line == "VERSION:2.0";
            product = product || name == "PRODID";
        }
    }
    EXPECT_EQ(event, nullptr) << "an event left open";
    EXPECT_TRUE(version);
    EXPECT_TRUE(product);
    for (const CalendarEvent& e : parsed.events) {
        for (const char* required : {"UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY"}) {
            EXPECT_EQ(e.Count(required), 1u) << required;
        }
        if (e.Count("DTSTART") == 1 && e.Count("DTEND") == 1) {
            EXPECT_TRUE(IsUtcDateTime(e.Value("DTSTART"))) << e.Value("DTSTART");
            EXPECT_TRUE(IsUtcDateTime(e.Value("DTEND"))) << e.Value("DTEND");
            EXPECT_LT(e.Value("DTSTART"), e.Value("DTEND"));
        }
    }
    return parsed;
}

}  // namespace lumok::test
