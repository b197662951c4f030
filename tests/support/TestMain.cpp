#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// Every test program runs with its own data folder, so no test ever touches a player's save.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("murkhold-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("MURKHOLD_DATA_DIR", dir.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
