#pragma once

#include <QDialog>

#include <string>

class QTextBrowser;
class QTreeWidget;

namespace vnk::qt {

// A help window: the contents (the document's headings) beside the page.
class HelpViewer : public QDialog {
public:
    explicit HelpViewer(QWidget* parent);

    // False when the file cannot be read.
    bool load(const std::string& helpFile);
    // `page` in place of the file's text, its links and pictures next to the file.
    void showPage(const std::string& helpFile, const std::string& page);
    const std::string& file() const { return file_; }

    QTreeWidget* contents() const { return contents_; }
    QTextBrowser* page() const { return page_; }

    // Scrolls the page to the heading of a contents entry.
    void showHeading(int blockNumber);

private:
    void buildContents();

    QTreeWidget* contents_;
    QTextBrowser* page_;
    std::string file_;
};

}  // namespace vnk::qt
