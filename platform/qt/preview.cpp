/*
 * Draws report pages, laid out in twips, with one shared routine, paintPage; its callers differ in
 * the device they open and the scale they set on the painter. On screen, an event filter on the
 * application object takes over the Paint events of a preview's page area. Printing and saving as
 * PDF run as callbacks set on the preview host. installPreview connects both and may run again,
 * since it creates a painter just when none is alive. A QApplication has to exist by then, because
 * the filter is parented to it and installed on it.
 */
#include "platform/qt/preview.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QTextLayout>
#include <QWidget>

#include <map>

#include "platform/qt/frontend.h"
#include "platform/report/preview.h"
#include "platform/ui/application.h"

namespace velk::qt {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The match is exact, letter case included; a name without an entry goes to Qt unchanged.
QString family(const std::string& name) {
    static const std::map<std::string, QString> faces = {
        {"Bookman Old Style", "URW Bookman"},
        {"Book Antiqua", "P052"},
        {"Arial", "Nimbus Sans"},
    };
    auto it = faces.find(name);
    return it != faces.end() ? it->second : qs(name);
}

QFont fontOf(const report::Font& f) {
    QFont font(family(f.name));
    // The painter's unit is a twip, so the pixel size is counted in twips too: 10 points become
    // 200. Qt refuses a pixel size of zero, hence the lower bound of 1.
    font.setPixelSize(std::max(1, static_cast<int>(f.size * 20 + 0.5)));  // 20 twips a point
    font.setWeight(f.weight >= 700   ? QFont::Bold
                   : f.weight >= 600 ? QFont::DemiBold
                   : f.weight >= 400 ? QFont::Normal
                                     : QFont::Light);
    return font;
}

// Margins are zero because item positions count from the corner of the sheet. The paper is A4
// whatever page size the document holds.
QPageLayout pageLayout(const report::Document& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Paints pages `from`..`to` (0-based) onto a paint device, one page per sheet.
template <class Device>
bool paintPages(Device& device, const report::Document& doc, int from, int to, double unitsPerTwip) {
    QPainter p;
    if (!p.begin(&device)) return false;
    for (int i = from; i <= to && i < doc.pageCount(); ++i) {
        // Beginning to paint has already opened the first sheet, so a new one is asked for just
        // between pages and no blank sheet trails.
        if (i > from) device.newPage();
        // Scaling multiplies into the current transform; without the save and restore the second
        // page would be scaled twice.
        p.save();
        p.scale(unitsPerTwip, unitsPerTwip);
        paintPage(p, doc, doc.pages[i]);
        p.restore();
    }
    return p.end();
}

// The live preview: the page area (picPage) of every open preview is painted from its page.
class PreviewPainter : public QObject {
public:
    // As a child of the QApplication it is deleted with it, which the QPointer in PainterOfRun
    // notices.
    explicit PreviewPainter(ui::Application& app) : QObject(qApp), app_(app) {}

    // Returning true swallows the event, so the widget's own painting does not run over the page.
    // Other events and other widgets pass through with false.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        for (ui::Form* f : app_.forms()) {
            auto* preview = dynamic_cast<report::Preview*>(f);
            if (!preview || f->unloaded()) continue;
            QWidget* w = widgetOf(preview->picPage);
            if (w != watched) continue;
            QPainter p(w);
            const report::Document& doc = preview->document();
            p.fillRect(w->rect(), Qt::white);
            if (preview->page() < doc.pageCount()) {
                // The area shows the page from the scrolled point on.
                const double pixelsPerTwip = double(w->width()) / std::max(1, preview->picPage.width);
                // Scroll positions are unzoomed twips, so the shift comes before the zoom. With an
                // area of 6000 twips shown 400 pixels wide, a twip is 1/15 pixel: a scroll of 1500
                // moves the page 100 pixels, and a zoom of 1.5 makes s 0.1.
                p.translate(-preview->hscroll() * pixelsPerTwip, -preview->scroll() * pixelsPerTwip);
                const double s = preview->scale() * pixelsPerTwip;
                p.scale(s, s);
                paintPage(p, doc, doc.pages[preview->page()]);
            }
            // The frame belongs to the widget, not to the page, so it is drawn in plain pixels and
            // stays put while the page scrolls.
            p.resetTransform();
            p.setPen(Qt::darkGray);
            // An outline one pixel wide reaches one pixel past the rectangle's size; the -1 keeps
            // its right and bottom edges visible.
            p.drawRect(w->rect().adjusted(0, 0, -1, -1));
            return true;
        }
        return false;
    }

private:
    ui::Application& app_;
};

}  // namespace

void paintPage(QPainter& p, const report::Document&, const report::Page& page) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const report::Item& it : page.items) {
        if (it.kind == report::Item::Line) {
            QPen pen(Qt::black, 15);  // about a pixel on the screen, 3/4 point on paper
            pen.setStyle(it.lineStyle == 3 ? Qt::DotLine : Qt::SolidLine);
            // A flat cap ends the line exactly at its end point; a square one would add half the
            // pen's width there.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(it.left, it.top), QPointF(it.left + it.width, it.top + it.height));
            continue;
        }
        // Wrapped in the box's width; a line that starts in the lower half of its height's
        // room or below is cut off with the rest.
        const QFont font = fontOf(it.font);
        QTextLayout layout(qs(it.text), font);
        QTextOption option(it.centre ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        int fits = 0;  // the lines drawn; the first that does not fit is laid out but left out
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(it.width);
            // The height is known once the width is set. In a box 240 high with lines of 100, the
            // lines at 0 and 100 stay and the one at 200 goes, as 250 exceeds 240. The first line
            // is kept however low the box is.
            if (y > 0 && y + line.height() / 2 > it.height) break;
            line.setPosition(QPointF(0, y));
            y += line.height();
            ++fits;
        }
        layout.endLayout();
        p.save();
        // The clip is strict sideways but leaves one box height above and below, so the last kept
        // line may hang out of the box whole.
        p.setClipRect(QRectF(it.left, it.top - it.height, it.width, it.height * 3));
        p.setPen(Qt::black);
        for (int i = 0; i < fits; ++i) layout.lineAt(i).draw(&p, QPointF(it.left, it.top));
        p.restore();
    }
}

bool printToPdf(const report::Document& doc, const std::string& path) {
    QPdfWriter pdf(qs(path));
    pdf.setTitle(qs(doc.caption));
    pdf.setCreator(QStringLiteral("Tarvelon"));
    pdf.setResolution(1440);  // one unit a twip
    pdf.setPageLayout(pageLayout(doc));
    if (doc.pageCount() == 0) return false;
    return paintPages(pdf, doc, 0, doc.pageCount() - 1, 1.0);
}

bool renderPageToPng(const report::Document& doc, int page, const std::string& path, int dpi) {
    if (page < 0 || page >= doc.pageCount()) return false;
    // Pixels per twip: at 96 dpi 1/15, so a page 11900 twips wide gives 793 pixels.
    const double s = dpi / 1440.0;
    QImage img(int(doc.pageWidth * s + 0.5), int(doc.pageHeight * s + 0.5), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&img);
        p.scale(s, s);
        paintPage(p, doc, doc.pages[page]);
    }
    return img.save(qs(path), "PNG");
}

namespace {

// The painter lives as long as the application object (or the QApplication, if that goes first).
struct PainterOfRun {
    explicit PainterOfRun(ui::Application&) {}
    // If the QApplication went first the pointer is already null, and deleting null does nothing.
    ~PainterOfRun() { delete painter.data(); }
    QPointer<PreviewPainter> painter;
};

}  // namespace

void installPreview(ui::Application& app) {
    auto& run = app.service<PainterOfRun>();
    if (!run.painter) {
        run.painter = new PreviewPainter(app);
        qApp->installEventFilter(run.painter.data());
    }
    auto& host = app.service<report::PreviewHost>();
    host.print = [](report::Preview& preview) {
        const report::Document& doc = preview.document();
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(pageLayout(doc));
        printer.setDocName(qs(doc.caption));
        // An empty document still offers the range 1 to 1.
        printer.setFromTo(1, std::max(1, doc.pageCount()));
        QPrintDialog dialog(&printer, windowOf(preview));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted) return;
        // Pages count from 0 here and from 1 in the dialog: a choice of 2 to 3 becomes 1 to 2. For
        // an empty document the end is -1 and the loop in paintPages does not run.
        int from = 0, to = doc.pageCount() - 1;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage() - 1;
            to = printer.toPage() - 1;
        }
        paintPages(printer, doc, from, to, printer.resolution() / 1440.0);
    };
    host.savePdf = [](report::Preview& preview) {
        const report::Document& doc = preview.document();
        const QString name = doc.caption.empty() ? qs(doc.name) : qs(doc.caption);
        const QString path = QFileDialog::getSaveFileName(windowOf(preview), QStringLiteral("Save as PDF"),
                                                          name + ".pdf", QStringLiteral("PDF files (*.pdf)"));
        if (path.isEmpty()) return;
        // A file that could not be written is not passed over in silence.
        if (!printToPdf(doc, path.toStdString()))
            preview.app().msgBox("The report could not be saved as " + path.toStdString(), ui::vb::vbCritical);
    };
}

}  // namespace velk::qt
