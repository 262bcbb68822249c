/*
 * Checks that write_png and read_png keep an image exactly, read an RGBA file by dropping its
 * alpha, and report failures with the path involved. The ImageFiles fixture creates a fresh
 * temporary directory in SetUp and removes it with all its contents in TearDown. path() places
 * file names inside that directory.
 */
#include "machine/image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace orbi {
namespace {

namespace fs = std::filesystem;

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and separate tests out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("orbi_image_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Every byte value in every channel, and a width that is no multiple of 4
// (row padding mistakes show as a skew).
Image test_picture() {
    // Width 259 lets x reach 258, so the uint8_t casts wrap and every red value from 0 to 255
    // occurs; for example, x=258 gives red 2.
    Image img{259, 3, {}};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels.push_back(Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(x * 7 + y),
                                     static_cast<uint8_t>(255 - x + y * 50)});
    return img;
}

TEST_F(ImageFiles, RoundTripKeepsSizeAndEveryPixel) {
    const Image img = test_picture();
    const Status written = write_png(img, path("a.png"));
    ASSERT_TRUE(written.ok()) << written.error().message;
    const Result<Image> back = read_png(path("a.png"));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->width, img.width);
    EXPECT_EQ(back->height, img.height);
    EXPECT_TRUE(back->pixels == img.pixels);
}

TEST_F(ImageFiles, ReadsRgbaAsRgb) {
    // An opaque RGBA file as other tools write it.
    const unsigned char rgba[] = {10, 20, 30, 255, 200, 100, 0, 255};
    png_image png;
    // libpng's simplified API expects the png_image to be zeroed before the version and size are
    // set.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work out the stride from the width and format; no colormap is
    // needed.
    ASSERT_TRUE(png_image_write_to_file(&png, path("rgba.png").c_str(), 0, rgba, 0, nullptr));
    const Result<Image> back = read_png(path("rgba.png"));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->at(0, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(back->at(1, 0), (Rgb{200, 100, 0}));
}

TEST_F(ImageFiles, FailuresNameTheFile) {
    const std::string missing_dir = path("no/such/dir/x.png");
    const Status w = write_png(test_picture(), missing_dir);
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.error().file, missing_dir);
    EXPECT_NE(w.error().message.find(missing_dir), std::string::npos) << w.error().message;

    // A default Image has no pixels, and write_png must refuse it.
    const Status empty = write_png(Image{}, path("empty.png"));
    EXPECT_FALSE(empty.ok()) << "a picture without pixels";

    // The temporary ofstream writes and closes the file before read_png opens it.
    std::ofstream(path("text.png")) << "not a picture\n";
    const Result<Image> r = read_png(path("text.png"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, path("text.png"));
    EXPECT_FALSE(read_png(path("absent.png")).ok());
}

}  // namespace
}  // namespace orbi
