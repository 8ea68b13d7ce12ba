// The log's level prefixes, capture, and whole lines from many threads.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

using support::LogCapture;

TEST(Log, CaptureSeesEachLevelWithItsPrefix)
{
    LogCapture capture;
    vesk::log::Error("bad offset");
    vesk::log::Warning("odd size");
    vesk::log::Info("loaded");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0], "error: bad offset");
    EXPECT_EQ(capture.Lines()[1], "warning: odd size");
    EXPECT_EQ(capture.Lines()[2], "info: loaded");

    // Bytes from a damaged file: controls, and bytes above 0x7F that are no UTF-8 text (a stray
    // continuation, a cut or overlong character), are escaped; UTF-8 text stays.
    vesk::log::Error(std::string("id \x80\xFF\xE3\x83\x87\xE3\x83 \xC0\xAF\x01 ok", 17) + " データ");
    EXPECT_EQ(capture.Lines()[3], "error: id \\x80\\xff\xE3\x83\x87\\xe3\\x83 \\xc0\\xaf\\x01 ok データ");
    // So are UTF-16 surrogates and code points past U+10FFFF; the last character before each stays.
    vesk::log::Error("\xED\x9F\xBF \xED\xA0\x80 \xED\xBF\xBF \xF4\x8F\xBF\xBF \xF4\x90\x80\x80 \xF5\x80\x80\x80 \xF7\xBF");
    EXPECT_EQ(capture.Lines()[4], "error: \xED\x9F\xBF \\xed\\xa0\\x80 \\xed\\xbf\\xbf \xF4\x8F\xBF\xBF \\xf4\\x90\\x80\\x80 "
                                  "\\xf5\\x80\\x80\\x80 \\xf7\\xbf");
}

TEST(Log, LinesFromManyThreadsAllArriveWhole)
{
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                vesk::log::Info("line");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(capture.Lines().size(), 400u);
    for (const std::string& line : capture.Lines()) {
        EXPECT_EQ(line, "info: line");
    }
}
