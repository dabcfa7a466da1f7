// The painter of report pages: the page model drawn with QPainter onto the screen (the preview
// window's page area), a printer chosen in the system's print dialog, a PDF file or a PNG.
// Layout fonts are mapped to installed metric-compatible faces (Bookman Old Style to URW
// Bookman, Book Antiqua to P052, Arial to Nimbus Sans); a text is wrapped in its box and what
// does not fit its height is clipped.
#pragma once

#include <string>

class QPainter;

namespace velk::ui {
class Application;
}
namespace velk::report {
class Document;
struct Page;
}  // namespace velk::report

namespace velk::qt {

// Draws a page with the painter's units in twips (the caller scales the painter).
void paintPage(QPainter& p, const report::Document& doc, const report::Page& page);
// Every page into a PDF file of A4 pages in the document's orientation; false when the file
// cannot be written.
bool printToPdf(const report::Document& doc, const std::string& path);
// One page (0-based) as a PNG at `dpi`; false when it cannot be written.
bool renderPageToPng(const report::Document& doc, int page, const std::string& path, int dpi = 96);
// The previews of `app` paint their pages, print through the print dialog and save PDF files.
// The Qt front end calls it when it is installed.
void installPreview(ui::Application& app);

}  // namespace velk::qt
