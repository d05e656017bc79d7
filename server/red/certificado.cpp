/*
 * Makes a P-256 key, builds an X.509 certificate around it that names itself as issuer, signs it
 * with that same key, and writes both as PEM. The steps run in one line: the fields and extensions
 * must be in place before the signature, which covers them, and the files are opened only once
 * signing has worked. A failed check throws, and the owning pointers release the OpenSSL objects
 * and files.
 */
#include "certificado.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace varnoth::red {
namespace {

// Turns a C release function into a deleter type for unique_ptr, which does not call it on null.
template <auto F>
struct Liberar {
  template <typename T>
  void operator()(T* p) const {
    F(p);
  }
};
using Clave = std::unique_ptr<EVP_PKEY, Liberar<EVP_PKEY_free>>;
using Certificado = std::unique_ptr<X509, Liberar<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Liberar<X509_EXTENSION_free>>;
using Archivo = std::unique_ptr<FILE, Liberar<std::fclose>>;

void exigir(bool ok, const char* que) {
  if (!ok) throw std::runtime_error(std::string("certificado propio: falló ") + que);
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so e still frees its own.
void extender(X509* x, int nid, const char* valor) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  Extension e(X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor));
  exigir(e && X509_add_ext(x, e.get(), -1) == 1, "una extensión");
}

}  // namespace

void crearCertificadoPropio(const std::string& certificado, const std::string& clave) {
  Clave k(EVP_EC_gen("P-256"));
  exigir(k != nullptr, "la clave");
  Certificado x(X509_new());
  exigir(x != nullptr, "el certificado");
  // The field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(x.get(), 2);
  unsigned char serie[16];
  exigir(RAND_bytes(serie, sizeof serie) == 1, "el número de serie");
  // Clears the sign bit so the serial encodes as a positive number within its 16 bytes: 0xff
  // becomes 0x7f.
  serie[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
  exigir(bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x.get())), "el número de serie");
  BN_free(bn);
  // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x.get()), 60L * 60 * 24 * 825);
  X509_set_pubkey(x.get(), k.get());
  X509_NAME* nombre = X509_get_subject_name(x.get());
  X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(nombre, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Varnoth sala"), -1, -1,
                             0);
  X509_set_issuer_name(x.get(), nombre);
  extender(x.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
  extender(x.get(), NID_basic_constraints, "critical,CA:FALSE");
  extender(x.get(), NID_ext_key_usage, "serverAuth");
  exigir(X509_sign(x.get(), k.get(), EVP_sha256()) > 0, "la firma");

  // The mask gives a new key file mode 0600 from its creation. It applies to the whole process, so
  // it is restored at once; the chmod below covers a file that already existed, whose mode fopen
  // would keep.
  const mode_t antes = umask(077);
  Archivo fk(std::fopen(clave.c_str(), "wb"));
  umask(antes);
  exigir(fk != nullptr, "al escribir la clave");
  chmod(clave.c_str(), 0600);
  exigir(PEM_write_PrivateKey(fk.get(), k.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "al escribir la clave");
  Archivo fc(std::fopen(certificado.c_str(), "wb"));
  exigir(fc != nullptr, "al escribir el certificado");
  exigir(PEM_write_X509(fc.get(), x.get()) == 1, "al escribir el certificado");
}

}  // namespace varnoth::red
