#pragma once
// Review pictures: each sheet at twice its size with every sprite cell outlined and numbered, and an index
// page that shows them all.

#include <string>
#include <vector>

#include "tools/assetgen/sheet_source.h"

bool WriteContactSheet(const Sheet& sheet, const std::string& png_path, std::string& error);

// An HTML page showing the contact sheets `png_names` (file names beside the page).
bool WriteReviewIndex(const std::string& html_path, const std::vector<std::string>& png_names,
                      std::string& error);
