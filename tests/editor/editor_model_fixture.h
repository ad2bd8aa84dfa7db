// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/animal_table_model.h"
#include "tests/editor/editor_test_files.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A catalogue folder with one picture per animal, each JPEG of its own size
// so that the files can be told apart.
class EditorModel : public testing::Test {
protected:
    // Only writes files; a test calls Open() afterwards to load them.
    void Make(const std::vector<TAnimalEntry>& animals, const std::string& extra = {})
    {
        const auto ownSize = [](std::size_t index) {
            TJpegRecipe recipe;
            // Index 0 gives a width of 8 and index 2 a width of 10, so no two pictures share a
            // width.
            recipe.width = 8 + static_cast<int>(index);
            return EncodeTestJpeg(recipe);
        };
        WriteCatalogueFolder(folder, animals, ownSize, extra);
    }
    // Must run before Save() and Names(), which dereference the model. A second call destroys the
    // earlier model, so references to it dangle.
    TAnimalTableModel& Open()
    {
        model = std::make_unique<TAnimalTableModel>(TCatalogueDocument::Open(Q(folder.Path())));
        return *model;
    }
    // Reads the disk, not the model, so unsaved edits do not show here.
    std::string Catalogue() const { return ReadAll(folder / "huftiere.dat"); }
    std::string Picture(const std::string& name) const { return ReadAll(folder / ("pics/" + name + ".jpg")); }
    bool HasPicture(const std::string& name) const { return std::filesystem::exists(folder / ("pics/" + name + ".jpg")); }
    // An empty text means success. A failed ASSERT leaves only this helper, and the calling test
    // runs on.
    void Save() { ASSERT_EQ(model->Document().Save(model->Document().Folder()).toStdString(), ""); }
    // Lists the rows in memory, saved or not; kThree gives "Elch;Gämse;Wisent;".
    std::string Names() const
    {
        std::string names;
        for (const TEditorRow& row : model->Document().Rows())
            names += std::string(row.record.Name.Text()) + ";";
        return names;
    }

    // Declared before the model, so it is destroyed after it.
    TTempFolder folder;
    std::unique_ptr<TAnimalTableModel> model;
};

const std::vector<TAnimalEntry> kThree = {{"Elch", "-", "12"}, {"Gämse", "Gams", "3"}, {"Wisent", "-", "4"}};

inline void SetText(TAnimalTableModel& m, int row, int column, const char* text)
{
    ASSERT_TRUE(m.setData(m.index(row, column), QString::fromUtf8(text), Qt::EditRole));
}
