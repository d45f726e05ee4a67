#!/usr/bin/python3
"""Makes expired.pem/key in FOLDER: issued.pem's twin (the same key and address, signed by the
same authority ca.pem/key), except that it stopped being valid a day ago, so that the date is its
only fault. The openssl command cannot back-date a certificate; Debian's python3-cryptography can,
so this runs on /usr/bin/python3.

    expired_certificate.py FOLDER
"""
import datetime
import ipaddress
import os
import shutil
import sys

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.x509.oid import NameOID


def main(folder):
    def read(name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    authority = x509.load_pem_x509_certificate(read("ca.pem"))
    authority_key = serialization.load_pem_private_key(read("ca.key"), password=None)
    key = serialization.load_pem_private_key(read("issued.key"), password=None)
    now = datetime.datetime.now(datetime.timezone.utc)
    certificate = (
        x509.CertificateBuilder()
        .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")]))
        .issuer_name(authority.subject)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(days=3))
        .not_valid_after(now - datetime.timedelta(days=1))
        .add_extension(
            x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
            critical=False)
        .sign(authority_key, hashes.SHA256()))
    with open(os.path.join(folder, "expired.pem"), "wb") as f:
        f.write(certificate.public_bytes(serialization.Encoding.PEM))
    shutil.copyfile(os.path.join(folder, "issued.key"), os.path.join(folder, "expired.key"))


if __name__ == "__main__":
    main(sys.argv[1])
