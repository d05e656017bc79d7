// A self-signed certificate for localhost, made once in the data folder.
#pragma once
#include <string>

namespace varnoth::red {

// Writes a new key and certificate (SAN localhost, 127.0.0.1, ::1) to the two
// paths; the key file is readable by its owner only. Throws on failure.
void crearCertificadoPropio(const std::string& certificado, const std::string& clave);

}  // namespace varnoth::red
