/*
 * Turns a DER certificate file into PEM text: load finds and reads the file, and pemFromDer parses
 * the bytes and writes them out again. An empty string is pemFromDer's sign of failure, which load
 * turns into its error text.
 */
#include "kite/network/PinnedCertificate.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Data.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace kite::network {

std::string PinnedCertificate::pemFromDer(const unsigned char* bytes, size_t size)
{
    const unsigned char* cursor = bytes;
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &cursor, static_cast<long>(size)), X509_free);
    // d2i_X509 moves the cursor past what it parsed, so bytes left over after the certificate are
    // refused too.
    if (!certificate || cursor != bytes + size)
        return {};
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    if (!out || PEM_write_bio_X509(out.get(), certificate.get()) != 1)
        return {};
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    // The text belongs to the BIO and has no closing zero byte, so it is copied by length before
    // the BIO is freed.
    return std::string(text, static_cast<size_t>(length));
}

bool PinnedCertificate::load(const std::string& baseName, std::string* pem, std::string* error)
{
    const std::string fileName = baseName + ".der";
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName);
    const Data bytes = path.empty() ? Data() : files->getDataFromFile(path);
    if (bytes.isNull())
    {
        *error = "the pinned certificate \"" + fileName + "\" is missing or unreadable";
        return false;
    }
    *pem = pemFromDer(bytes.getBytes(), static_cast<size_t>(bytes.getSize()));
    if (pem->empty())
    {
        *error = "the pinned certificate \"" + fileName + "\" is not a DER certificate";
        return false;
    }
    return true;
}

} // namespace kite::network
