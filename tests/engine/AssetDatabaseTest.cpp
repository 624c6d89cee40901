/*
 * Exercises the asset database against files written on the spot in a temporary asset folder, and
 * reads results back as pointers, values and captured log lines. Most tests follow one path: write
 * a file, load it by address, then compare pointers to tell a cached asset from one read afresh.
 * Atlas tests add a second stage, since an image is only sized at load and its pixels are decoded
 * on first use, so errors may surface at either moment. Asynchronous loads need both a new frame
 * and a call to Update before their callbacks run. The texture tests drive the same late decoding
 * directly, without a database.
 */
#include "engine/assets/AssetDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/render/SdlOffscreenRenderer.h"
#include "engine/time/Time.h"
#include "fixtures/AssetFolder.h"

namespace engine {
namespace {

using testing::AssetFolder;

class AssetDatabaseTest : public ::testing::Test {
 protected:
  // The database takes its root from folder_ and a pointer to time_, so both must be declared
  // before db_. That order also destroys db_ first, while the folder and the clock it points to
  // still exist.
  AssetDatabaseTest() : db_({.root = folder_.root(), .time = &time_}) {}
  // Moves only the clock. Pending loads complete in db_.Update(), so a test that waits for one has
  // to call both, in this order.
  void NextFrame() { time_.BeginFrame(1.f / 60); }

  AssetFolder folder_;
  Time time_;
  AssetDatabase db_;
};

TEST_F(AssetDatabaseTest, TextIsFoundByAddressAsFileWithExtensionOrAmongSheets) {
  folder_.Write("LanguageData.json", "{\"en\":{}}");
  folder_.Write("notes/readme.txt", "plain");
  folder_.Write("config_a", "QUJD");
  folder_.Write("sheets/Gameplay_SlotReward_Sheet.tsv", "Id\tGold\n1\t5\n");
  struct Case {
    const char* address;
    const char* file;
    const char* text;
  };
  // The third row reaches the same file as the second by a looser address: the doubled slash and
  // the "." step drop out, then the extension is found. The last row gives only a bare name, which
  // is looked up in the sheets folder with .tsv added.
  const Case cases[] = {
      {"LanguageData", "LanguageData.json", "{\"en\":{}}"},
      {"notes/readme.txt", "notes/readme.txt", "plain"},
      {"notes//./readme", "notes/readme.txt", "plain"},
      {"config_a", "config_a", "QUJD"},
      {"Gameplay_SlotReward_Sheet", "sheets/Gameplay_SlotReward_Sheet.tsv", "Id\tGold\n1\t5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto text = db_.LoadText(c.address);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->file, c.file);
    EXPECT_EQ(text->text, c.text);
  }
}

TEST_F(AssetDatabaseTest, CachedUntilReleasedThenReadAfresh) {
  folder_.Write("LanguageData.json", "{\"v\":1}");
  auto first = db_.LoadJson("LanguageData");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)["v"], 1);

  folder_.Write("LanguageData.json", "{\"v\":2}");
  // Compares pointers, not contents, so a second read that happened to parse to an equal document
  // would still fail here.
  EXPECT_EQ(db_.LoadJson("LanguageData"), first) << "a cached asset is not read again";
  EXPECT_TRUE(db_.IsCached("LanguageData"));

  db_.Release("LanguageData");
  EXPECT_FALSE(db_.IsCached("LanguageData"));
  // Release drops only the database's reference. The shared pointer in first keeps the old
  // document alive and unchanged.
  EXPECT_EQ((*first)["v"], 1) << "a holder keeps its copy after release";
  auto second = db_.LoadJson("LanguageData");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*second)["v"], 2);

  // Releasing by the asset itself finds its entry whatever the address was.
  db_.Release(std::shared_ptr<const void>(second));
  // The variable second still owns the old document, so a new one cannot be given the same
  // address. Different pointers therefore prove that the file was read again.
  EXPECT_NE(db_.LoadJson("LanguageData"), second);
}

TEST_F(AssetDatabaseTest, MalformedJsonAnswersNullAndNamesTheAsset) {
  folder_.Write("broken.json", "{\"a\": ");
  LogCapture log;
  EXPECT_EQ(db_.LoadJson("broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"broken\" (broken.json) is not valid JSON"));
  // Accepts either way of treating a failure: nothing is cached, or a repeated load still answers
  // null. The second load runs only if the address counts as cached.
  EXPECT_FALSE(db_.IsCached("broken") && db_.LoadJson("broken") != nullptr);
}

TEST_F(AssetDatabaseTest, MissingAssetsAnswerNullAndLogTheirAddress) {
  folder_.WritePng("atlases/OnlyImage.png", 4, 4);  // an atlas without its frame index is missing too
  struct Case {
    const char* address;
    // Reduces loaders with different result types to one yes or no, so a single table can cover
    // them all.
    std::function<bool(AssetDatabase&, const char*)> loadsSomething;
  };
  const Case cases[] = {
      {"NoText", [](AssetDatabase& d, const char* a) { return d.LoadText(a) != nullptr; }},
      {"NoJson", [](AssetDatabase& d, const char* a) { return d.LoadJson(a) != nullptr; }},
      {"UI_Nothing", [](AssetDatabase& d, const char* a) { return d.LoadTemplate(a) != nullptr; }},
      {"NoAtlas", [](AssetDatabase& d, const char* a) { return d.LoadAtlas(a) != nullptr; }},
      {"OnlyImage", [](AssetDatabase& d, const char* a) { return d.LoadAtlas(a) != nullptr; }},
      {"no_sound", [](AssetDatabase& d, const char* a) { return d.LoadAudioClip(a) != nullptr; }},
      {"atlases/none.png", [](AssetDatabase& d, const char* a) { return d.LoadTexture(a) != nullptr; }},
      {"NoAtlas/gold", [](AssetDatabase& d, const char* a) { return d.LoadSprite(a) != nullptr; }},
      {"UI_Nothing", [](AssetDatabase& d, const char* a) { return d.Instantiate(a, nullptr) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // A fresh capture for each case keeps an earlier message from passing for this one. It matters
    // for "UI_Nothing", which appears twice, once loaded as a template and once instantiated.
    LogCapture log;
    EXPECT_FALSE(c.loadsSomething(db_, c.address));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, std::string("\"") + c.address + "\""));
  }
  EXPECT_FALSE(db_.IsCached("NoText")) << "failures are not cached";
}

TEST_F(AssetDatabaseTest, AddressesThatLeaveTheRootAreRefused) {
  // These files really exist beside the root. A null answer thus comes from refusing the address
  // and not from finding nothing there.
  AssetFolder::WriteAt(folder_.outside() / "secret.txt", "do not read");
  AssetFolder::WriteAt(folder_.outside() / "templates" / "Evil.json", "{\"name\":\"Evil\"}");
  // Covers plain climbing, climbing after entering a folder, absolute paths, backslashes, a drive
  // letter and the empty address. "sounds/../../secret.txt" goes one level down and two up, so it
  // ends outside the root although it starts inside.
  const char* addresses[] = {"../secret.txt", "../secret", "sounds/../../secret.txt", "/etc/passwd",
                             "..\\secret.txt", "", "./..", "C:/secret.txt"};
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    LogCapture log;
    EXPECT_EQ(db_.LoadText(address), nullptr);
    EXPECT_EQ(db_.LoadJson(address), nullptr);
    EXPECT_EQ(db_.LoadAudioClip(address), nullptr);
    // One capture spans the three loads above, so this asks for at least one refusal among them
    // and does not count one for each.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused"));
  }
  LogCapture log;
  EXPECT_EQ(db_.LoadTemplate("../templates/Evil"), nullptr);
  EXPECT_EQ(db_.LoadAtlas("../../x"), nullptr);
  // Templates and atlases build their paths from a folder and the address, so they get their own
  // check: exactly one error for each of the two loads.
  EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

TEST_F(AssetDatabaseTest, AtlasFramesBecomeSpritesOverTheDecodedImage) {
  folder_.WritePng("atlases/Menu.png", 8, 4);
  folder_.Write("atlases/Menu.json", R"({"frames": {
      "gold": {"x": 0, "y": 0, "w": 4, "h": 2},
      "spin_btn": {"x": 4, "y": 1, "w": 4, "h": 3, "pivot": [0, 1], "border": [1, 0, 1, 2]}}})");
  auto atlas = db_.LoadAtlas("Menu");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(db_.LoadAtlas("Menu"), atlas) << "loaded once, then shared";
  EXPECT_EQ(atlas->SpriteCount(), 2u);

  const Texture& texture = *atlas->texture();
  ASSERT_EQ(texture.width, 8);
  ASSERT_EQ(texture.height, 4);
  // Pixel (5, 3): rows top to bottom, RGBA in byte order.
  const std::uint8_t* p = &texture.Pixels()[(3 * 8 + 5) * 4];
  // Row 3 of an image 8 wide, plus column 5, is pixel 29. At four bytes a pixel it starts at byte
  // 116 of the 128 in the image.
  EXPECT_EQ(p[0], 80);
  EXPECT_EQ(p[1], 48);
  EXPECT_EQ(p[2], 200);
  EXPECT_EQ(p[3], 255 - 5 - 3);

  auto spin = atlas->GetSprite("spin_btn");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->region, (Rect{4, 1, 4, 3}));
  EXPECT_EQ(spin->Size(), (Vec2{4, 3}));
  EXPECT_EQ(spin->pivot, (Vec2{0, 1}));
  // Checking the first and the last of the four border values shows that they keep the order of
  // the JSON array.
  EXPECT_EQ(spin->border[0], 1);
  EXPECT_EQ(spin->border[3], 2);
  EXPECT_TRUE(spin->IsSliced());
  // A sprite refers to the atlas's own texture and holds no copy, so one decode serves all frames
  // of the atlas.
  EXPECT_EQ(spin->texture.get(), &texture);

  auto gold = db_.LoadSprite("Menu/gold");
  ASSERT_NE(gold, nullptr);
  // The "gold" frame gives neither pivot nor border: the pivot falls back to the centre, and
  // without a border the sprite is not sliced.
  EXPECT_EQ(gold->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(gold->IsSliced());
  EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);

  // Capturing starts after the direct GetSprite call, so the error checked below belongs to
  // LoadSprite, which names the full "atlas/frame" address.
  LogCapture log;
  EXPECT_EQ(db_.LoadSprite("Menu/nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"Menu/nothing\""));
}

TEST_F(AssetDatabaseTest, FaultyFramesAreLeftOutOneErrorEachAndTheRestLoad) {
  folder_.WritePng("atlases/Common.png", 4, 4);
  // A bare frame map (no "frames" wrapper) reads the same.
  folder_.Write("atlases/Common.json", R"({
      "ok": {"x": 0, "y": 0, "w": 4, "h": 4},
      "outside": {"x": 2, "y": 2, "w": 4, "h": 4},
      "no_size": {"x": 0, "y": 0},
      "bad_border": {"x": 0, "y": 0, "w": 1, "h": 1, "border": [1, 2]},
      "not_object": 3})");
  LogCapture log;
  auto atlas = db_.LoadAtlas("Common");
  ASSERT_NE(atlas, nullptr);
  // The names come back in alphabetical order, although "ok" is written first in the file.
  // "outside" is dropped because 2 + 4 reaches 6 in an image only 4 wide.
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"bad_border", "ok"}));
  // Four errors but only three lost frames: "bad_border" has two border values where four are
  // needed, which is reported, yet the frame still becomes a sprite.
  EXPECT_EQ(log.Count(LogSeverity::Error), 4u);
  for (const char* frame : {"\"outside\"", "\"no_size\"", "\"bad_border\"", "\"not_object\""})
    EXPECT_TRUE(log.Contains(LogSeverity::Error, std::string("Atlas \"Common\" (atlases/Common.json): frame ") + frame))
        << frame;
}

// Opened as binary so that no byte is translated on the way. A file that cannot be opened gives an
// empty vector and no error.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The offset of the data of the first chunk of that type in a PNG.
size_t ChunkData(const std::vector<std::uint8_t>& png, const char* type) {
  // A PNG starts with an 8-byte signature. Each chunk after it has a 4-byte length, a 4-byte type,
  // its data and a 4-byte checksum, so 12 bytes must remain for even an empty chunk.
  for (size_t at = 8; at + 12 <= png.size();) {
    // The length is stored with its high byte first. Widening to size_t before the shift matters,
    // as a byte of 128 or more shifted by 24 would not fit an int.
    const size_t length =
        (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
    if (std::memcmp(&png[at + 4], type, 4) == 0) return at + 8;
    // Steps over the data and the 12 bytes around it. The header chunk at offset 8 holds 13 bytes,
    // so the next chunk starts at 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has to
  // be returned.
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// The PNG with its header intact and the start of its compressed pixels
// overwritten: damage that only decoding can find.
std::vector<std::uint8_t> ScrambledPixels(std::vector<std::uint8_t> png) {
  // The vector was passed by value, so the caller's bytes stay intact and can be used again for
  // other cases.
  const size_t data = ChunkData(png, "IDAT");
  // XOR with a value other than zero changes every one of the eight bytes, whatever they were. The
  // chunk's length and type are left alone, so a walk over the chunks still works.
  for (size_t i = data; i < data + 8; ++i) png[i] ^= 0x5a;
  return png;
}

// An 8 x 4 atlas `name` with one frame "frame" over the whole image, its pixels scrambled.
void WriteScrambledAtlas(const AssetFolder& folder, const std::string& name, const std::string& frame) {
  const std::string png = "atlases/" + name + ".png";
  folder.WritePng(png, 8, 4);
  // The argument is evaluated before Write runs, so the sound image is read completely before the
  // same file is overwritten.
  folder.Write(png, ScrambledPixels(ReadAll(folder.root() / png)));
  // The raw strings join around the frame name: for "gold" the text is {"gold": {"x": 0, "y": 0,
  // "w": 8, "h": 4}}, a bare frame map without the "frames" wrapper.
  folder.Write("atlases/" + name + ".json", R"({")" + frame + R"(": {"x": 0, "y": 0, "w": 8, "h": 4}})");
}

TEST_F(AssetDatabaseTest, AtlasImageIsSizedFromItsHeaderAndDecodedOnFirstUseOfItsPixels) {
  folder_.WritePng("atlases/Menu.png", 8, 4);
  folder_.Write("atlases/Menu.json", R"({"frames": {"gold": {"x": 4, "y": 1, "w": 4, "h": 3}}})");
  LogCapture log;
  auto atlas = db_.LoadAtlas("Menu");
  ASSERT_NE(atlas, nullptr);
  const Texture& texture = *atlas->texture();
  // This must come before any call to Pixels(), which would decode the image and hide whether the
  // load had already done so.
  EXPECT_FALSE(texture.IsDecoded()) << "loading an atlas lays out its frames without decoding the image";
  EXPECT_EQ(texture.width, 8);
  EXPECT_EQ(texture.height, 4);
  EXPECT_EQ(atlas->GetSprite("gold")->region, (Rect{4, 1, 4, 3}));

  std::string error;
  // Decodes the same file at once, as a reference that does not go through the deferred path.
  auto eager = PngDecoder::Decode(ReadAll(folder_.root() / "atlases/Menu.png"), "eager", error);
  ASSERT_NE(eager, nullptr) << error;
  const std::vector<std::uint8_t>& pixels = texture.Pixels();
  EXPECT_TRUE(texture.IsDecoded());
  EXPECT_FALSE(texture.DecodeFailed());
  EXPECT_EQ(pixels, eager->Pixels()) << "the late decode gives the same pixels as decoding at once";
  // Equal addresses show that the second call hands out the kept buffer and does not build another
  // one.
  EXPECT_EQ(&texture.Pixels(), &pixels) << "decoded once, then kept";

  // A texture loaded by its own path is decoded late the same way.
  auto byPath = db_.LoadTexture("atlases/Menu.png");
  ASSERT_NE(byPath, nullptr);
  EXPECT_FALSE(byPath->IsDecoded());
  EXPECT_EQ(byPath->width, 8);
  EXPECT_EQ(byPath->Pixels(), eager->Pixels());
  // The capture has been open since before the first load, so neither the loads nor the late
  // decodes wrote a line of any severity.
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AssetDatabaseTest, DamagedAtlasImageIsReportedWhenItsDamageCanFirstBeSeen) {
  folder_.WritePng("atlases/Good.png", 8, 4);
  const std::vector<std::uint8_t> good = ReadAll(folder_.root() / "atlases/Good.png");
  const std::vector<std::uint8_t> scrambled = ScrambledPixels(good);
  std::vector<std::uint8_t> noHeader = good;
  // Offset 12 is past the 8-byte signature and the 4-byte length of the first chunk, so this
  // overwrites that chunk's type and leaves its data as it was.
  std::memcpy(&noHeader[12], "JUNK", 4);

  // Damage the header or layout shows: the atlas is refused as it loads.
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case refused[] = {
      {"not an image", testing::Bytes(64), "cannot be decoded"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       "cut short"},
      {"no header chunk", noHeader, "header chunk is missing"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    folder_.Write("atlases/Broken.png", c.bytes);
    folder_.Write("atlases/Broken.json", R"({"a": {"x": 0, "y": 0, "w": 2, "h": 2}})");
    // All cases share one address. Releasing it after the new bytes are written makes the load
    // below read this case's file.
    db_.Release("Broken");
    LogCapture log;
    EXPECT_EQ(db_.LoadAtlas("Broken"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Atlas \"Broken\": atlases/Broken.png cannot be decoded: "));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.reason));
  }

  // Damage inside the pixels shows only when they are decoded: the atlas
  // loads, and the first use of its pixels reports it, once.
  folder_.Write("atlases/Broken.png", scrambled);
  db_.Release("Broken");
  LogCapture log;
  auto atlas = db_.LoadAtlas("Broken");
  ASSERT_NE(atlas, nullptr);
  // The frame needs only the image size from the intact header, so its sprite exists even though
  // the pixels can never be decoded.
  EXPECT_NE(atlas->GetSprite("a"), nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  EXPECT_TRUE(atlas->texture()->Pixels().empty());
  EXPECT_TRUE(atlas->texture()->DecodeFailed());
  // Asks a second time on purpose: a failed decode is remembered, so the answer stays empty and
  // the count below stays at one.
  EXPECT_TRUE(atlas->texture()->Pixels().empty());
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "reported once however often it is used";
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Atlas \"Broken\": atlases/Broken.png cannot be decoded: "));
}

TEST_F(AssetDatabaseTest, AtlasImageReplacedOrRemovedBeforeFirstUseIsReportedNotMisread) {
  // The frames were laid out over the image as it was at load.
  struct Case {
    const char* label;
    std::function<void(AssetFolder&)> change;
  };
  const Case cases[] = {
      {"replaced", [](AssetFolder& f) { f.WritePng("atlases/Menu.png", 16, 16); }},
      {"removed", [](AssetFolder& f) { std::filesystem::remove(f.root() / "atlases/Menu.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Written again in each pass, since the previous case may have left a different image or none
    // at all.
    folder_.WritePng("atlases/Menu.png", 8, 4);
    folder_.Write("atlases/Menu.json", R"({"gold": {"x": 0, "y": 0, "w": 8, "h": 4}})");
    // Without this the second case would get the first one's atlas from the cache, whose decode
    // has already failed.
    db_.Release("Menu");
    auto atlas = db_.LoadAtlas("Menu");
    ASSERT_NE(atlas, nullptr);
    // Has to fall between the load, which fixed the size at 8 x 4, and the first call to Pixels().
    // The 16 x 16 replacement is a valid image by itself, but not the one the frames were laid
    // over.
    c.change(folder_);
    LogCapture log;
    EXPECT_TRUE(atlas->texture()->Pixels().empty());
    EXPECT_TRUE(
        log.Contains(LogSeverity::Error, "Atlas \"Menu\": atlases/Menu.png cannot be decoded: the file changed"));
  }
}

TEST_F(AssetDatabaseTest, RendererDecodesAnAtlasOnItsFirstUploadAndADamagedOneDrawsNothingReportedOnce) {
  folder_.WritePng("atlases/Menu.png", 8, 4);
  folder_.Write("atlases/Menu.json", R"({"all": {"x": 0, "y": 0, "w": 8, "h": 4}})");
  WriteScrambledAtlas(folder_, "Broken", "all");
  auto renderer = SdlOffscreenRenderer::Create(64, 64);
  ASSERT_NE(renderer, nullptr);

  // Draws the texture over the whole target on black; answers the target's pixels.
  auto draw = [&](const Texture& texture) {
    SpriteQuad quad;
    // Half of the 64-pixel target is 32 pixels, turned here into canvas units. With the origin in
    // the middle, corners at -s and s cover the whole target.
    const float s = Canvas::ViewFor(64, 64).unitsPerPixel * 32;
    quad.corners[0] = {-s, -s};
    quad.corners[1] = {-s, s};
    quad.corners[2] = {s, s};
    quad.corners[3] = {s, -s};
    quad.texture = &texture;
    // The source rectangle is given in texels, 8 by 4 for these atlases, and not in the range 0 to
    // 1.
    quad.uv = {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(quad);
    renderer->EndFrame();
    std::vector<float> channels;
    // Samples 8 x 8 points. The 8 x 4 image is stretched to texels of 8 by 16 pixels, and starting
    // at 2 keeps the samples off the texel edges.
    for (int y = 2; y < 64; y += 8)
      for (int x = 2; x < 64; x += 8) {
        Color pixel;
        // EXPECT is used because ASSERT leaves by a plain return, which does not compile in a
        // lambda that returns a vector.
        EXPECT_TRUE(renderer->ReadPixel(x, y, pixel));
        channels.insert(channels.end(), {pixel.r, pixel.g, pixel.b});
      }
    return channels;
  };

  LogCapture log;
  auto menu = db_.LoadSprite("Menu/all");
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->texture->IsDecoded());
  // The first draw is what needs the pixels, so the state checks just before and after it tie the
  // decode to the upload.
  const std::vector<float> drawn = draw(*menu->texture);
  EXPECT_TRUE(menu->texture->IsDecoded());
  std::string error;
  auto eager = PngDecoder::Decode(ReadAll(folder_.root() / "atlases/Menu.png"), "eager", error);
  ASSERT_NE(eager, nullptr) << error;
  EXPECT_EQ(drawn, draw(*eager)) << "the late-decoded atlas draws as the image decoded at once";
  // Guards the comparison above, which would also hold if both draws had come out entirely black.
  EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), 0.5f) << "and draws something";

  auto damaged = db_.LoadSprite("Broken/all");
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(log.Lines().size(), 0u);
  for (int frame = 0; frame < 3; ++frame) {
    // Drawn in three frames so that an error repeated for each draw would show in the count below.
    // Samples that are all zero mean the black clear colour was left untouched.
    const std::vector<float> nothing = draw(*damaged->texture);
    EXPECT_EQ(*std::max_element(nothing.begin(), nothing.end()), 0.f);
  }
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "the damaged image, once, and nothing else";
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Atlas \"Broken\": atlases/Broken.png cannot be decoded: "));
}

TEST(AssetDatabaseDecodeAhead, AtlasImagesAreDecodedOnAWorkerAndFailuresWaitForTheirFirstUse) {
  AssetFolder folder;
  folder.WritePng("atlases/Menu.png", 8, 4);
  folder.Write("atlases/Menu.json", R"({"gold": {"x": 0, "y": 0, "w": 8, "h": 4}})");
  WriteScrambledAtlas(folder, "Broken", "gold");

  LogCapture log;
  // Declared after the folder and the log, so it is destroyed before them. No clock is passed,
  // since only synchronous loads are used here.
  AssetDatabase db({.root = folder.root(), .decodeAhead = true});
  auto menu = db.LoadAtlas("Menu");
  auto damaged = db.LoadAtlas("Broken");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(damaged, nullptr);
  // Not a speed check: waits (at most a few seconds) for the worker to get there.
  for (int i = 0; i < 500 && !(menu->texture()->IsDecoded() && damaged->texture()->IsDecoded()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop above gives up after 500 waits of 10 ms, about five seconds, and a worker that never
  // finished then fails here.
  ASSERT_TRUE(menu->texture()->IsDecoded()) << "decoded without anyone asking for the pixels";
  // IsDecoded() tells that the attempt is over, not that it succeeded. DecodeFailed() separates
  // the two.
  ASSERT_TRUE(damaged->texture()->IsDecoded());
  EXPECT_TRUE(damaged->texture()->DecodeFailed());
  EXPECT_EQ(log.Lines().size(), 0u) << "the worker reports nothing itself";

  std::string error;
  auto eager = PngDecoder::Decode(ReadAll(folder.root() / "atlases/Menu.png"), "eager", error);
  ASSERT_NE(eager, nullptr) << error;
  EXPECT_EQ(menu->texture()->Pixels(), eager->Pixels());
  // The first use of the pixels on this thread brings out the error that the worker kept back.
  EXPECT_TRUE(damaged->texture()->Pixels().empty());
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Atlas \"Broken\": atlases/Broken.png cannot be decoded: "));

  // Loading more and going away at once is safe: the worker stops between images.
  for (int i = 0; i < 20; ++i) {
    // Releasing first makes each load build a new atlas with an image still to decode, so the
    // database may be destroyed at the end of the test with work waiting.
    db.Release("Menu");
    db.LoadAtlas("Menu");
  }
}

TEST(TextureTest, ConcurrentFirstUseDecodesOnceAndEveryoneSeesThePixels) {
  constexpr int kThreads = 8;
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    // Atomic because, if the guard around decoding failed, several threads would count here at the
    // same time.
    std::atomic<int> decodes{0};
    auto texture = Texture::Deferred(
        "slow", 2, 1,
        [&](std::vector<std::uint8_t>& rgba, std::string& error) {
          ++decodes;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the others to arrive
          if (damaged) {
            error = "bad data";
            return false;
          }
          rgba = {1, 2, 3, 4, 5, 6, 7, 8};
          return true;
        },
        "Texture \"slow\" cannot be decoded: ");
    LogCapture log;
    // Holds every thread until all eight have arrived, so that their first uses of the texture
    // overlap.
    std::barrier start(kThreads);
    // Sized beforehand so that each thread writes only its own element. No lock is needed and the
    // vector never reallocates under them.
    std::vector<const std::vector<std::uint8_t>*> seen(kThreads);
    std::vector<std::thread> threads;
    // The index is captured by value, because the loop changes it while earlier threads may still
    // be reading it.
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        // Keeps the address and not a copy, so the checks below can tell whether all threads were
        // given the same buffer.
        seen[i] = &texture->Pixels();
      });
    // Joining comes before any result is read: it ends the threads' use of the captured locals and
    // makes their writes visible here.
    for (auto& t : threads) t.join();
    const std::vector<std::uint8_t> expected =
        damaged ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(decodes.load(), 1);
    for (const auto* pixels : seen) {
      EXPECT_EQ(pixels, seen[0]);
      EXPECT_EQ(*pixels, expected);
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), damaged ? 1u : 0u);
    if (damaged) {
      EXPECT_TRUE(log.Contains(LogSeverity::Error, "Texture \"slow\" cannot be decoded: bad data"));
    }
  }
}

TEST(TextureTest, DecodingAheadReportsNothingUntilThePixelsAreUsed) {
  auto texture = Texture::Deferred(
      "wrong size", 2, 2,
      [](std::vector<std::uint8_t>& rgba, std::string&) {
        // The decoder claims success, so the failure must come from the texture's own size check:
        // 2 x 2 pixels need 16 bytes and only 4 are given.
        rgba.assign(4, 0);  // one pixel where the header promised four
        return true;
      },
      "Texture \"wrong size\" cannot be decoded: ");
  LogCapture log;
  // Prepare() decodes without reporting. It runs on another thread, as a worker would, and is
  // joined before the state is checked.
  std::thread([&] { texture->Prepare(); }).join();
  EXPECT_TRUE(texture->IsDecoded());
  EXPECT_TRUE(texture->DecodeFailed());
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_TRUE(texture->Pixels().empty());
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Texture \"wrong size\" cannot be decoded: decoded to 4 bytes"));
}

TEST(TextureTest, MadeInMemoryTexturesAreWrittenInPlace) {
  Texture texture;
  texture.width = 1;
  texture.height = 1;
  // A texture built directly has no decoder waiting, so it counts as decoded even while its pixel
  // buffer is still empty.
  EXPECT_TRUE(texture.IsDecoded());
  texture.MutablePixels() = {9, 8, 7, 6};
  EXPECT_EQ(texture.Pixels(), (std::vector<std::uint8_t>{9, 8, 7, 6}));

  // Writing to a deferred texture decodes it first and keeps the copy's pixels its own.
  auto deferred = Texture::Deferred(
      "d", 1, 1, [](std::vector<std::uint8_t>& rgba, std::string&) { return rgba = {1, 2, 3, 4}, true; }, "");
  // Copied before anything is decoded, so the copy has to be able to decode by itself when it is
  // first written to.
  Texture copy = *deferred;
  copy.MutablePixels()[0] = 100;
  EXPECT_EQ(copy.Pixels(), (std::vector<std::uint8_t>{100, 2, 3, 4}));
  // The original still answers the decoder's values, so the write to byte 0 of the copy did not
  // reach it.
  EXPECT_EQ(deferred->Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// One WAV layout and the clip expected from it. The same values build the file and check the
// result.
struct WavCase {
  const char* label;
  // The format code stored in the header: 1 is integer PCM and 3 is floating point.
  std::uint16_t tag;
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint16_t bits;
  bool extensible;
  // A frame is one sample for each channel, so stereo holds twice as many samples as frames.
  size_t frames;
  // In WAV files 8-bit integer samples are unsigned and wider ones are signed, so the tag alone
  // does not decide this.
  SampleFormat format;
};

TEST_F(AssetDatabaseTest, WavHeadersGiveLengthChannelsRateAndSamples) {
  const WavCase cases[] = {
      {"pcm16 stereo", 1, 2, 44100, 16, false, 22050, SampleFormat::SignedInt},
      {"pcm8 mono", 1, 1, 8000, 8, false, 4000, SampleFormat::UnsignedInt},
      {"float32 mono", 3, 1, 48000, 32, false, 12000, SampleFormat::Float},
      {"extensible pcm24", 1, 2, 22050, 24, true, 22050 * 3, SampleFormat::SignedInt},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.label);
    // For the 16-bit stereo case this is 22050 * 2 * 16 / 8 = 88200 bytes. Multiplying before
    // dividing by 8 keeps the result exact.
    const auto pcm = testing::Bytes(c.frames * c.channels * c.bits / 8);
    // A LIST chunk of odd size before the data: skipped, padding included.
    folder_.Write("sounds/clip.wav", testing::WavBytes()
                                         .Format(c.tag, c.channels, c.rate, c.bits, c.extensible)
                                         .Chunk("LIST", testing::Bytes(5))
                                         .Chunk("data", pcm)
                                         .Build());
    db_.Release("clip");
    LogCapture log;
    auto clip = db_.LoadAudioClip("clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(clip->name, "clip");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(clip->bitsPerSample, c.bits);
    EXPECT_EQ(clip->format, c.format);
    EXPECT_EQ(clip->frameCount(), c.frames);
    // Length comes from frames over rate: 22050 / 44100 is 0.5 s, while the extensible case has
    // 66150 frames at 22050 and lasts 3 s.
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.frames) / c.rate);
    // The samples are kept byte for byte as stored, without conversion to another format.
    EXPECT_EQ(clip->pcm, pcm);
  }
}

TEST_F(AssetDatabaseTest, UnusableWavFilesAnswerNullWithTheReason) {
  using testing::WavBytes;
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // In "block mismatch" two channels of 16 bits need 4 bytes a block but the header says 2. The
  // rate 0xFFFFAC44 is 4294945860, which would turn negative if it were forced into a 32-bit int.
  const Case cases[] = {
      {"not riff", WavBytes().Format(1, 1, 8000, 16).Chunk("data", testing::Bytes(4)).Build("RIFX"), "not a RIFF/WAVE"},
      {"no data", WavBytes().Format(1, 1, 8000, 16).Build(), "no data chunk"},
      {"data before fmt", WavBytes().Chunk("data", testing::Bytes(4)).Format(1, 1, 8000, 16).Build(), "no fmt chunk"},
      {"compressed", WavBytes().Format(2, 1, 8000, 4).Chunk("data", testing::Bytes(4)).Build(), "unsupported sample encoding"},
      {"odd sample size", WavBytes().Format(1, 1, 8000, 12).Chunk("data", testing::Bytes(4)).Build(), "12 bits"},
      {"block mismatch", WavBytes().Format(1, 2, 8000, 16, false, 2).Chunk("data", testing::Bytes(4)).Build(), "block size"},
      {"no channels", WavBytes().Format(1, 0, 8000, 16).Chunk("data", testing::Bytes(4)).Build(), "no channels"},
      {"zero rate", WavBytes().Format(1, 1, 0, 16).Chunk("data", testing::Bytes(4)).Build(), "sample rate of 0"},
      {"rate beyond int", WavBytes().Format(1, 1, 0xFFFFAC44u, 16).Chunk("data", testing::Bytes(4)).Build(),
       "sample rate of 4294945860"},
      {"short fmt", WavBytes().Chunk("fmt ", testing::Bytes(10)).Chunk("data", testing::Bytes(4)).Build(), "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case overwrites the same file with no Release between. That works only because a failed
    // load is not cached; otherwise later cases would log nothing.
    folder_.Write("sounds/bad.wav", c.bytes);
    LogCapture log;
    EXPECT_EQ(db_.LoadAudioClip("bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Sound \"bad\" (sounds/bad.wav) is not a usable WAV file"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.reason));
  }
}

TEST_F(AssetDatabaseTest, CutShortWavKeepsTheWholeFramesThatArePresent) {
  // Declares 400 bytes of 16-bit stereo data but holds 10: two whole frames and a half.
  folder_.Write("sounds/cut.wav",
                testing::WavBytes().Format(1, 2, 100, 16).Chunk("data", testing::Bytes(10), 400).Build());
  LogCapture log;
  auto clip = db_.LoadAudioClip("cut");
  ASSERT_NE(clip, nullptr);
  // A 16-bit stereo frame takes 4 bytes, so 10 bytes hold two frames and the last 2 bytes are
  // dropped. At 100 frames a second that lasts 0.02 s.
  EXPECT_EQ(clip->frameCount(), 2u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.02);
  // Data that is partly usable earns a warning and a clip, unlike the files above that give an
  // error and null.
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "cut short (10 of 400 bytes)"));
}

TEST_F(AssetDatabaseTest, MaterialIsReadFromItsFileCheckedAndShared) {
  folder_.Write("materials/Glow.json",
                R"({"effect": "sweep", "blend": "alpha", "color": [1, 0.5, 0, 0.6], "bandWidth": 0.5,
                    "sweepSeconds": 2, "period": 3})");
  folder_.Write("materials/Plain.json", R"({"effect": "sweep"})");
  const std::shared_ptr<const Material> glow = db_.LoadMaterial("Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->name(), "Glow");
  EXPECT_EQ(glow->blend(), BlendMode::Alpha);
  EXPECT_EQ(glow->color(), (Color{1, 0.5f, 0, 0.6f}));
  EXPECT_FLOAT_EQ(glow->bandWidth(), 0.5f);
  EXPECT_FLOAT_EQ(glow->sweepSeconds(), 2);
  EXPECT_FLOAT_EQ(glow->period(), 3);
  // The generic loader and LoadMaterial share one cache entry, so the pointers are equal.
  EXPECT_EQ(db_.Load<Material>("Glow"), glow) << "one material, shared by every graphic that carries it";
  const std::shared_ptr<const Material> plain = db_.LoadMaterial("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->blend(), BlendMode::Additive) << "a light adds by default";

  LogCapture log;
  EXPECT_EQ(db_.LoadMaterial("Absent"), nullptr);
  // The message gives the path that was tried, which shows the materials folder and the .json
  // ending added to the address.
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "materials/Absent.json"));
}

TEST_F(AssetDatabaseTest, BadMaterialsAnswerNullNamingEachBadField) {
  struct Case {
    const char* description;
    std::vector<std::string> named;  // each appears in an error line
  };
  // The last row has two faults and expects both to be named, so checking must go on after the
  // first. The period of 1 fails because it is shorter than the 2-second sweep.
  const Case cases[] = {
      {R"({"effect": "sweep",)", {"not valid JSON"}},
      {R"(["sweep"])", {"JSON object"}},
      {R"({"blend": "additive"})", {"effect"}},
      {R"({"effect": "glitter"})", {"effect", "glitter"}},
      {R"({"effect": "sweep", "blend": "multiply"})", {"blend", "multiply"}},
      {R"({"effect": "sweep", "color": [1, 2, 0]})", {"color"}},
      {R"({"effect": "sweep", "color": "bright"})", {"color"}},
      {R"({"effect": "sweep", "bandWidth": 0})", {"bandWidth"}},
      {R"({"effect": "sweep", "bandWidth": 1.5})", {"bandWidth"}},
      {R"({"effect": "sweep", "sweepSeconds": -1})", {"sweepSeconds"}},
      {R"({"effect": "sweep", "sweepSeconds": 2, "period": 1})", {"period"}},
      {R"({"effect": "sweep", "period": "often"})", {"period"}},
      {R"({"effect": "sweep", "speed": 3, "bandWidth": 2})", {"speed", "bandWidth"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Names run from Bad0 to Bad12, so each case has its own file and cache entry and needs no
    // Release.
    const std::string name = "Bad" + std::to_string(n++);
    // The description is also the file's content, so a failing trace prints the exact JSON that
    // was loaded.
    folder_.Write("materials/" + name + ".json", c.description);
    LogCapture log;
    EXPECT_EQ(db_.LoadMaterial(name), nullptr);
    for (const std::string& field : c.named) {
      EXPECT_TRUE(log.Contains(LogSeverity::Error, field)) << "no error names " << field;
      EXPECT_TRUE(log.Contains(LogSeverity::Error, name)) << "the error names the material";
    }
  }
}

TEST_F(AssetDatabaseTest, AsyncLoadsCompleteOnALaterFrameInTheOrderAsked) {
  folder_.Write("a.txt", "A");
  folder_.Write("b.txt", "B");
  std::vector<std::string> done;
  // A failed load still calls back, with null. Recording it as a word lets the order check below
  // include the failure.
  auto record = [&](std::shared_ptr<const TextAsset> t) { done.push_back(t ? t->text : "null"); };

  NextFrame();  // frame 1: asked before this frame's Update (as a click would)
  db_.LoadAsync<TextAsset>("a", record);
  db_.Update();
  db_.LoadAsync<TextAsset>("missing", record);  // asked after it (as a behaviour's Update would)
  db_.LoadAsync<TextAsset>("b", record);
  db_.Update();  // a second call in the same frame completes nothing either
  EXPECT_TRUE(done.empty());
  // All three are still waiting after two updates: a load never completes in the frame it was
  // asked in, whichever side of Update the request came from.
  EXPECT_EQ(db_.PendingCount(), 3u);

  NextFrame();  // frame 2
  // Opened only now, so the error for "missing" has to be written while this Update completes the
  // load.
  LogCapture log;
  db_.Update();
  EXPECT_EQ(done, (std::vector<std::string>{"A", "null", "B"}));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"missing\""));
  EXPECT_EQ(db_.PendingCount(), 0u);
}

TEST_F(AssetDatabaseTest, AsyncLoadAskedFromACompletionWaitsForTheNextFrame) {
  folder_.Write("templates/UI_Menu.json", R"({"name": "UI_Menu"})");
  std::vector<std::int64_t> framesDone;
  db_.LoadAsync<Template>("UI_Menu", [&](std::shared_ptr<const Template> t) {
    ASSERT_NE(t, nullptr);
    framesDone.push_back(time_.frameCount());
    // Capturing t by value keeps the first template alive until the second load answers, so the
    // pointer comparison is meaningful.
    db_.LoadAsync<Template>("UI_Menu", [&, t](std::shared_ptr<const Template> again) {
      EXPECT_EQ(again, t) << "the second load is served from the cache";
      framesDone.push_back(time_.frameCount());
    });
  });
  for (int i = 0; i < 3; ++i) {
    NextFrame();
    db_.Update();
  }
  // The first load is asked before any frame and completes in frame 1. The one asked from its
  // callback completes in frame 2, and the third pass shows that nothing runs twice.
  EXPECT_EQ(framesDone, (std::vector<std::int64_t>{1, 2}));
}

TEST(AssetDatabaseWithoutTime, EachUpdateCountsAsAFrame) {
  AssetFolder folder;
  folder.Write("a.txt", "A");
  // With no clock there is no frame number to compare, so the database has to count its own
  // updates.
  AssetDatabase db({.root = folder.root()});
  int calls = 0;
  // Adds 1 for an asset and 100 for null, so a total of exactly 1 means one call that succeeded.
  db.LoadAsync<TextAsset>("a", [&](std::shared_ptr<const TextAsset> t) { calls += t ? 1 : 100; });
  EXPECT_EQ(calls, 0);
  db.Update();
  EXPECT_EQ(calls, 1);
  // A further update must leave the total at 1, which shows that a completed request is removed
  // from the queue.
  db.Update();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
