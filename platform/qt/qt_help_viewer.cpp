#include "platform/qt/qt_help_viewer.h"

#include "base/file_io.h"
#include "base/files.h"
#include "platform/qt/qt_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

namespace vnk::qt {

namespace {
// The help page is tens of kilobytes; a file far past that is not one.
constexpr std::size_t kHelpFileLimit = 16 * 1024 * 1024;
}  // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent), contents_(new QTreeWidget), page_(new QTextBrowser) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Help"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    page_->setOpenExternalLinks(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(contents_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({200, 560});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(780, 560);

    QObject::connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        showHeading(item->data(0, Qt::UserRole).toInt());
    });
    QObject::connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        showHeading(item->data(0, Qt::UserRole).toInt());
    });
}

bool HelpViewer::load(const std::string& helpFile) {
    // A pipe or a device in its place must not hang the editor, nor a huge file fill its memory.
    const base::FileContents html = base::readFileBytes(helpFile, kHelpFileLimit);
    if (!html.ok() || html.longer) return false;
    showPage(helpFile, html.bytes);
    return true;
}

void HelpViewer::showPage(const std::string& helpFile, const std::string& page) {
    const QFileInfo file(toQString(base::resolveExisting(helpFile).value_or(helpFile)));
    file_ = helpFile;
    // Pictures and links resolve next to the help file.
    page_->setSearchPaths({file.absolutePath()});
    page_->document()->setBaseUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    page_->setHtml(toQString(page));
    const QString title = page_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    buildContents();
}

void HelpViewer::buildContents() {
    contents_->clear();
    QTreeWidgetItem* parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (QTextBlock block = page_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 3) continue;
        const QString title = block.text().simplified();
        if (title.isEmpty()) continue;
        // Nested under the nearest heading above of a higher level.
        QTreeWidgetItem* parent = nullptr;
        for (int l = level - 1; l >= 1 && !parent; --l) parent = parents[l];
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, title);
        item->setData(0, Qt::UserRole, block.blockNumber());
        parents[level] = item;
        for (int l = level + 1; l <= 3; ++l) parents[l] = nullptr;
    }
    contents_->expandAll();
}

void HelpViewer::showHeading(int blockNumber) {
    const QTextBlock block = page_->document()->findBlockByNumber(blockNumber);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    page_->setTextCursor(cursor);
    // The heading at the top of the page, not merely somewhere in view.
    const QRectF box = page_->document()->documentLayout()->blockBoundingRect(block);
    page_->verticalScrollBar()->setValue(static_cast<int>(box.top()));
}

}  // namespace vnk::qt
