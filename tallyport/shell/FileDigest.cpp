#include "FileDigest.h"

#include "ExchangeFiles.h"

#include <QByteArrayView>
#include <QCryptographicHash>

namespace tp {

std::string sha256Hex(std::string_view bytes) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::string fileSha256(const std::filesystem::path& file) { return sha256Hex(readFileBytes(file)); }

}  // namespace tp
