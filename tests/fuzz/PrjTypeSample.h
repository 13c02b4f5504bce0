// A project type as the data set holds it, below a temporary root: its archive's "index.xml",
// a category file and a family file, each the form the program writes.
#pragma once

#include <string>

namespace prjtype_sample {

// The attributes tie the samples together: "data_path" and "blanko_dat_file" lead to the category
// file, "tpl_family_ext" to the family file. A change here needs the same change in the paths the
// fuzz target writes.
inline const std::string kIndex =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prj_type version=\"1.0\" id=\"3\" name=\"Karten\" tpl_ext=\"tpl\" "
    "prj_ext=\"prj\" tpl_family_ext=\"tfm\" preview_file=\"preview.bmp\" data_path=\"\\Karten\" "
    "blanko_dat_file=\"\\blanko.dat\" dp_dat_file=\"\\dp.dat\" reg_install_key=\"KartenInstall\"/>\n";

// \xDF is the single byte for the sharp s in ISO-8859-2, so it fits the declared encoding and
// would be malformed as UTF-8. The entries cover a family, a single template, an empty album and a
// category without albums.
inline const std::string kCategories =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<categories>\n"
    "  <category id=\"1\" name=\"Klappkarte Gro\xDF\" version=\"2.0\" ContourFilePath=\"\\k1\\contour.emf\" "
    "ShapeFilePath=\"\\k1\\shape.emf\" PrintFilePath=\"\" size_x=\"1480\" size_y=\"2100\" tpl_preview_ext=\"jpg\" "
    "verso=\"true\">\n"
    "    <album name=\"Geburtstag\">\n"
    "      <family path=\"\\k1\\rosen\" tpl=\"false\"/>\n"
    "      <family path=\"\\k1\\einzeln\\tpl0\" tpl=\"true\"/>\n"
    "    </album>\n    <album name=\"Leer\"/>\n  </category>\n"
    "  <category id=\"2\" name=\"Postkarte\" version=\"1.0\" ContourFilePath=\"\" ShapeFilePath=\"\" "
    "PrintFilePath=\"\" size_x=\"1480\" size_y=\"1050\" tpl_preview_ext=\"jpg\" verso=\"false\"/>\n"
    "</categories>\n";

// The folder repeats the family path in kCategories, and both templates lie below it. The escape
// \xF6 ends at the "s"; a following letter from a to f would be taken into it.
inline const std::string kFamily = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
                                   "<tpl_family folder=\"\\k1\\rosen\" name=\"R\xF6schen\">\n"
                                   "  <tpl path=\"\\k1\\rosen\\tpl0\" master=\"true\"/>\n"
                                   "  <tpl path=\"\\k1\\rosen\\tpl1\" master=\"false\"/>\n"
                                   "</tpl_family>\n";

} // namespace prjtype_sample
