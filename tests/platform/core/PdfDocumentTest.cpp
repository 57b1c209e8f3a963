/*
 * Loads PDF documents from memory and from disk and checks validity and page count right after
 * construction, with no event loop run in between. A document that cannot be loaded is reported by
 * isValid and a page count of 0.
 */
#include "platform/core/PdfDocument.h"
#include "platform/core/FileManager.h"
#include "support/PdfFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Data;
using platform::PdfDocument;

namespace {

TEST(PdfDocumentTest, LoadsFromBytesBeforeTheConstructorReturns) {
    for (const int pages : {1, 3}) {
        const PdfDocument document(support::pdfWithPages(pages));
        EXPECT_TRUE(document.isValid());
        EXPECT_EQ(document.pageCount(), pages);
    }
}

TEST(PdfDocumentTest, LoadsFromAFile) {
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "doc-4.pdf";
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(file, support::pdfWithPages(2)));
    const PdfDocument document(file);
    EXPECT_TRUE(document.isValid());
    EXPECT_EQ(document.pageCount(), 2);

    // The folder exists but the file does not, so this covers a missing file rather than a bad
    // path.
    const PdfDocument missing(file.parent_path() / "missing.pdf");
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.pageCount(), 0);
}

TEST(PdfDocumentTest, BrokenBytesGiveAnInvalidDocument) {
    const Data pdf = support::pdfWithPages(2);
    // Broken input comes as no bytes, a bare header followed by junk, and the first third of a
    // real two-page document.
    const Data cases[] = {
        {},
        {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x'},
        Data(pdf.begin(), pdf.begin() + static_cast<long>(pdf.size() / 3)),
    };
    for (const Data& bytes : cases) {
        const PdfDocument document(bytes);
        EXPECT_FALSE(document.isValid()) << bytes.size();
        EXPECT_EQ(document.pageCount(), 0) << bytes.size();
    }
}

} // namespace
