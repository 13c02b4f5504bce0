// Writes a PDF manual from a plain text: "# " starts the title, "## " a section, blank lines
// separate paragraphs. Usage: orvik_manual <text> <pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

// Turns the text into simple HTML line by line and lets QTextDocument lay it out on A4 pages
// through a PDF writer. Consecutive plain lines collect in one paragraph, joined by a space, until
// a heading, a blank line or the end of the text flushes it. Exit code 2 means wrong usage, 1 a
// failed read or write.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text> <pdf>\n", argv[0]);
        return 2;
    }
    // Must be set before the application object, which picks its platform plug-in on construction;
    // offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
    QString html = "<html><body style=\"font-family: 'Liberation Sans'; font-size: 11pt;\">";
    QString paragraph;
    auto flush = [&] {
        if (!paragraph.isEmpty()) html += "<p>" + paragraph.toHtmlEscaped() + "</p>";
        paragraph.clear();
    };
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith("## ")) {
            flush();
            html += "<h2>" + line.mid(3).toHtmlEscaped() + "</h2>";
        } else if (line.startsWith("# ")) {
            flush();
            html += "<h1>" + line.mid(2).toHtmlEscaped() + "</h1>";
        } else if (line.isEmpty()) {
            flush();
        } else {
            paragraph += (paragraph.isEmpty() ? "" : " ") + line;
        }
    }
    // Text that ends without a blank line still has a paragraph waiting.
    flush();
    html += "</body></html>";

    // Written beside the target and renamed over it, so a failed run leaves no half file.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    {
        // The writer has its own scope, so it is done with the file before commit renames it.
        QPdfWriter pdf(&out);
        pdf.setTitle("Orvik Handbuch");
        pdf.setCreator("Orvik");
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(&pdf);
    }
    return out.commit() ? 0 : 1;
}
