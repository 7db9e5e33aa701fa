#!/usr/bin/python3
"""A second implementation of the sealed format, written from the layout in the README alone.

It shares no code with the program: Argon2id comes from argon2-cffi (the reference libargon2),
XChaCha20-Poly1305 from the ChaCha20-Poly1305 of python3-cryptography (OpenSSL) with HChaCha20
written out below, and the subkeys and key check from Python's own BLAKE2b. The tests' fixtures
of the sealed format come from here:

    /usr/bin/python3 tests/data/sealed_layout.py

opens tests/data/sealed-sample.kv6 (version 1) with its password and writes its text sealed in
version 2 to tests/data/sealed-v2-sample.kv6. Needs Debian's python3-argon2 and
python3-cryptography.
"""

import hashlib
import os
import struct
import sys

from argon2.low_level import Type, hash_secret_raw
from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives.ciphers.aead import ChaCha20Poly1305

SIGNATURE = b"KVORA-SEALED-1\n"
CHECKED = 64  # the header a version 1 file has, and the part version 2's key check covers
HEADER_V2 = 96
CONTEXT = b"KvoraKey"


def rotl(v, n):
    return ((v << n) & 0xFFFFFFFF) | (v >> (32 - n))


def quarter(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & 0xFFFFFFFF
    s[d] = rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & 0xFFFFFFFF
    s[b] = rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & 0xFFFFFFFF
    s[d] = rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & 0xFFFFFFFF
    s[b] = rotl(s[b] ^ s[c], 7)


def hchacha20(key, nonce16):
    s = list(struct.unpack("<4I", b"expand 32-byte k") + struct.unpack("<8I", key) +
             struct.unpack("<4I", nonce16))
    for _ in range(10):
        quarter(s, 0, 4, 8, 12)
        quarter(s, 1, 5, 9, 13)
        quarter(s, 2, 6, 10, 14)
        quarter(s, 3, 7, 11, 15)
        quarter(s, 0, 5, 10, 15)
        quarter(s, 1, 6, 11, 12)
        quarter(s, 2, 7, 8, 13)
        quarter(s, 3, 4, 9, 14)
    return struct.pack("<8I", *(s[0:4] + s[12:16]))


def xchacha(key, nonce24):
    """XChaCha20-Poly1305 (IETF) of key and a 24-byte nonce, as an AEAD and its 12-byte nonce."""
    return ChaCha20Poly1305(hchacha20(key, nonce24[:16])), b"\0" * 4 + nonce24[16:]


def file_key(password, salt, memory_kib, iterations):
    return hash_secret_raw(password.encode("utf-8"), salt, time_cost=iterations,
                           memory_cost=memory_kib, parallelism=1, hash_len=32, type=Type.ID,
                           version=19)


def subkey(key, number):
    # libsodium's crypto_kdf_derive_from_key: BLAKE2b keyed with the file key, the subkey's
    # number little-endian in the salt and the context in the personalisation.
    return hashlib.blake2b(b"", digest_size=32, key=key,
                           salt=struct.pack("<Q", number) + b"\0" * 8,
                           person=CONTEXT + b"\0" * 8).digest()


def key_check(key, header):
    return hashlib.blake2b(header[:CHECKED], digest_size=32, key=subkey(key, 1)).digest()


def unseal(file, password):
    assert file.startswith(SIGNATURE), "not a sealed file"
    version = file[15]
    memory_kib, iterations = struct.unpack_from("<II", file, 32)
    key = file_key(password, file[16:32], memory_kib, iterations)
    nonce = file[40:64]
    if version == 1:
        aead, short = xchacha(key, nonce)
        return aead.decrypt(short, file[CHECKED:], file[:CHECKED])
    assert version == 2, "unknown version"
    if key_check(key, file) != file[CHECKED:HEADER_V2]:
        raise ValueError("wrong password")
    aead, short = xchacha(subkey(key, 2), nonce)
    return aead.decrypt(short, file[HEADER_V2:], file[:HEADER_V2])


def seal_v2(plain, password, memory_kib, iterations):
    header = (SIGNATURE + bytes([2]) + os.urandom(16) + struct.pack("<II", memory_kib, iterations) +
              os.urandom(24))
    key = file_key(password, header[16:32], memory_kib, iterations)
    header += key_check(key, header)
    aead, short = xchacha(subkey(key, 2), header[40:64])
    return header + aead.encrypt(short, plain, header)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    password = "Секрет1"
    with open(os.path.join(here, "sealed-sample.kv6"), "rb") as f:
        plain = unseal(f.read(), password)
    assert plain.startswith(b"type=Kvora60cr\r\n")
    sealed = seal_v2(plain, password, 16, 2)
    assert unseal(sealed, password) == plain
    try:
        unseal(sealed, "секрет1")
        sys.exit("another password opened the file")
    except ValueError:
        pass
    damaged = bytearray(sealed)
    damaged[HEADER_V2 + 5] ^= 0x40
    try:
        unseal(bytes(damaged), password)
        sys.exit("a damaged text opened")
    except InvalidTag:
        pass
    with open(os.path.join(here, "sealed-v2-sample.kv6"), "wb") as f:
        f.write(sealed)


if __name__ == "__main__":
    main()
