#pragma once
// The shelves of the three catalogues: cash, gold and Amazon.

#include <memory>

#include "cashout/CatalogueShelf.h"

std::unique_ptr<CatalogueShelf> MakeCashShelf();
std::unique_ptr<CatalogueShelf> MakeGoldShelf();
std::unique_ptr<CatalogueShelf> MakeAmazonShelf();
