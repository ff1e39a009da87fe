/*
 * Builds the text of device include files in memory: KeyLines pairs the feature table's keys with
 * given values, and DeviceText sets such lines between the two markers.
 */
#include "DeviceText.h"

#include "core/criteria/FeatureTable.h"

namespace pic::test {

std::string DeviceText(const std::vector<std::string>& blockLines, std::string_view lineBreak) {
    std::string text = ";device include file written by a test";
    text += lineBreak;
    text += "[INFOSTART]";
    text += lineBreak;
    for (const std::string& line : blockLines) {
        text += line;
        text += lineBreak;
    }
    text += "[INFOEND]";
    text += lineBreak;
    text += "PORTA EQU 0x05";
    text += lineBreak;
    return text;
}

std::vector<std::string> KeyLines(const std::vector<std::string>& values) {
    std::vector<std::string> lines;
    // The table sets the number of lines: at() throws std::out_of_range when values are too few,
    // and surplus ones are ignored.
    for (std::size_t i = 0; i < FeatureTable.size(); ++i) {
        lines.push_back(std::string(FeatureTable[i].key) + "=" + values.at(i));
    }
    return lines;
}

std::vector<std::string> PlainKeyLines() {
    return KeyLines(std::vector<std::string>(10, "1"));
}

} // namespace pic::test
