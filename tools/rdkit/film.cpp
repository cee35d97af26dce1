// rdkit film: the window shapes of shaped film boxes.
//   film shapes OUTDIR [--height H]: writes FILMCM0.CM .. FILMCM6.CM (margins)
//   and FILMIM0.IM .. FILMIM6.IM (border pictures, raw 16-bit) for the seven
//   shape widths 220, 240, 260, 280, 300, 310 and 316.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/anima/film.h"
#include "command.h"
#include "file_io.h"

namespace {

void WriteShapes(const std::string& dir, int height) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw rdkit::ToolError(dir + ": " + error.message());
  if (height <= 0 || height > 470) throw rdkit::ToolError("--height must lie in 1 .. 470");
  for (int k = 0; k < kFilmShapes; ++k) {
    std::filesystem::path cm = std::filesystem::path(dir) / ("FILMCM" + std::to_string(k) + ".CM");
    std::filesystem::path im = std::filesystem::path(dir) / ("FILMIM" + std::to_string(k) + ".IM");
    rdkit::WriteFileReplacing(cm, MakeFilmShapeFile(k));
    rdkit::WriteFileReplacing(im, MakeFilmBorderFile(k, height));
    std::printf("shape %d: width %d: %s, %s\n", k, kFilmShapeWidths[static_cast<size_t>(k)], cm.string().c_str(),
                im.string().c_str());
  }
}

void AddFilmCommands(CLI::App& app) {
  CLI::App* film = app.add_subcommand("film", "Film window shapes");
  film->require_subcommand(1);
  CLI::App* shapes = film->add_subcommand("shapes", "Write the seven window shapes (CM) and borders (IM)");
  static std::string dir;
  static int height = 200;
  shapes->add_option("OUTDIR", dir, "folder to write into")->required();
  shapes->add_option("--height", height, "height of the films the borders frame (default 200)");
  shapes->callback([] { WriteShapes(dir, height); });
}

}  // namespace

RDKIT_COMMAND(AddFilmCommands);
