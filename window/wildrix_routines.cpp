// SPDX-License-Identifier: GPL-3.0-or-later
#include "wildrix_routines.h"

#include "catalogue/animal_naming.h"
#include "catalogue/answer_list.h"
#include "catalogue/level_list.h"
#include "catalogue/picture_path.h"
#include "pictures/picture_error.h"
#include "wildrix_form.h"

namespace {

// Reads the marks afresh on each call, so a changed setting takes effect at the next lookup. The
// level 4 mark is passed along because that level overrules the short names item.
bool ShortNamesShown()
{
    return ShortNamesInForce(fWildrix->mSettingsShortNames->Checked(),
                             fWildrix->mSettingsLevel4->Checked());
}

}  // namespace

std::string AnimalName(const TQuizAnimals& Animals, int Index)
{
    // An index past the end throws std::out_of_range; so does a negative one, since the cast turns
    // -1 into a huge value.
    return std::string(NameOf(Animals.at(static_cast<std::size_t>(Index)), ShortNamesShown()));
}

void SelectLevelAnimals(const TQuizAnimals& Animals, char Level, TQuizAnimals& LevelAnimals,
                        TQuizAnimalsDone& Done)
{
    // The list must be built before the refill reads it. `Level` affects only the choice of
    // animals; the form of the names follows the menu marks, so these must already match `Level`.
    BuildLevelList(Animals, Level, LevelAnimals, Done);
    FillAnimalList(LevelAnimals);
}

void FillAnimalList(const TQuizAnimals& Animals)
{
    // Differs from the sort flag below: with the item checked at level 4 this is false, giving
    // full names that are still sorted.
    const bool shortNames = ShortNamesShown();
    std::vector<std::string_view> names;
    names.reserve(Animals.size());
    for (const TQuizAnimal& animal : Animals)
        names.push_back(NameOf(animal, shortNames));
    // Sorted whenever the item is checked, at level 4 too.
    const std::vector<std::string> entries =
        AnswerListEntries(std::move(names), fWildrix->mSettingsShortNames->Checked());

    TComboBox& list = *fWildrix->cobAnimals;
    list.BeginUpdate();
    list.Clear();
    for (const std::string& entry : entries)
        list.AddItem(entry);
    list.SetItemIndex(0);
    list.EndUpdate();
}

void LoadAnimalPicture(TImage& image, const TQuizAnimal& animal)
{
    // Uses the full name whatever the menu says, so switching to short names never changes which
    // file is loaded.
    const std::string path = PicturePath(animal.Name.Text());
    // A name must not reach a file outside the pictures folder.
    if (!StaysInPicturesFolder(path))
        ThrowCannotOpen(path);
    image.LoadFromFile(path);
}
