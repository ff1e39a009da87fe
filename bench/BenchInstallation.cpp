/*
 * Generates a folder of synthetic device files and hands back its path, so that runs with the same
 * file count search identical input. BenchInstallation writes each file from the text DeviceFile
 * composes, drawing from one random generator seeded with the count. The marker file goes in last:
 * a folder that has it is reused as it is, and one that lacks it is deleted and made again.
 */
#include "BenchInstallation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace pic::bench {

namespace {

// Bump when the generated files change, so old folders are not reused.
constexpr int kFormatVersion = 1;

std::string DeviceFile(std::size_t index, std::mt19937& random) {
    const char* const series[] = {"18", "16", "12", "10"};
    std::string text = ";" + std::string(series[index % 4]) + " series device include file\r\n";
    text += "; generated for the benchmark\r\n[INFOSTART]\r\n";
    const unsigned ram = 64u << (random() % 7);
    text += "MAXRAM=" + std::to_string(ram) + ";bytes\r\n";
    text += "MAXCODE=" + std::to_string(1024u << (random() % 6)) + "\r\nFAMILY=x\r\n";
    text += "PORTS=" + std::to_string(1 + random() % 9) + "\r\n";
    text += "ADC=" + std::to_string(random() % 16) + "\r\nADRES=10\r\n";
    text += "EEPROM=" + std::to_string(64u << (random() % 4)) + "\r\n";
    text += "UART=1\r\nUSB=" + std::to_string(random() % 2) + "\r\nMSSP=1\r\n";
    // Indexes 7, 27, 47 and so on lack the key; as 20k + 7 leaves 3 when divided by 4, they are
    // all P10F files.
    if (index % 20 != 7) {
        text += "HPWM=2\r\n";
    }
    text += "[INFOEND]\r\n";
    // The target lies from 10,240 to 40,959 bytes; whole lines are added until it is reached, so a
    // file may end slightly past it.
    const std::size_t target = 10240 + random() % (std::size_t{30} * 1024);
    for (unsigned reg = 0; text.size() < target; ++reg) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "SFR REG%-5u = 0x%04X   ; special function register %u\r\n", reg,
                      0xF80 + reg % 128, reg);
        text += line;
    }
    return text;
}

} // namespace

std::string BenchInstallation(std::size_t fileCount) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / "pic-search-bench" /
        ("v" + std::to_string(kFormatVersion) + "-" + std::to_string(fileCount) + "-files");
    const fs::path complete = folder / ".complete";
    if (fs::exists(complete)) {
        return folder.string();
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 random(static_cast<unsigned>(fileCount));
    const char* const prefixes[] = {"P18F", "P16F", "P12F", "P10F"};
    for (std::size_t i = 0; i < fileCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%05zu.KDI", prefixes[i % 4], i);
        std::ofstream(folder / name, std::ios::binary) << DeviceFile(i, random);
    }
    std::ofstream(complete) << "ok\n";
    return folder.string();
}

} // namespace pic::bench
