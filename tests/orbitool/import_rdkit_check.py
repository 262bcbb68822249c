#!/usr/bin/env python3
"""orbitool import, then export, read by RDKit, an independent reader.

    import_rdkit_check.py ORBITOOL FIXTURES_DIR

Each SDF fixture is imported and exported again as SDF; RDKit reads both
and must find the same molecule (canonical SMILES equal, charges
included) with every atom within 0.01 angstrom of its place, once each
set is moved to its own centre (the import centres the model). Each
SMILES fixture, whose positions the 3-D builder makes, must come back as
the same canonical SMILES. The molecules are the rows of curriculum.txt and
sodium chloride; a row whose verdict says "refused" must end the import
with status 6 and write nothing. RDKit missing is a failure, not a skip.
"""
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(args, status=0):
    r = subprocess.run(args, capture_output=True)
    check(r.returncode == status, f"{' '.join(args[1:])}: status {r.returncode}: {r.stderr.decode()!r}")
    return r.returncode == 0


def canonical(mol):
    return Chem.MolToSmiles(Chem.RemoveHs(mol)) if mol is not None else None


def centred(mol):
    pos = mol.GetConformer().GetPositions()
    return pos - pos.mean(axis=0)


def curriculum(fixtures):
    rows = {}
    with open(os.path.join(fixtures, "curriculum.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                cells = [c.strip() for c in line.split("|")]
                rows[cells[0]] = "refused" if "refused" in cells[2].split() else "made"
    return rows


def main():
    tool, fixtures = sys.argv[1], sys.argv[2]
    verdicts = curriculum(fixtures)
    verdicts.setdefault("sodium_chloride", "made")
    with tempfile.TemporaryDirectory() as tmp:
        for name, verdict in verdicts.items():
            for ext in ("sdf", "smi"):
                if not os.path.exists(os.path.join(fixtures, f"{name}.{ext}")):
                    continue
                given = os.path.join(fixtures, f"{name}.{ext}")
                model = os.path.join(tmp, f"{name}_{ext}.DAT")
                back = os.path.join(tmp, f"{name}_{ext}.sdf")
                if verdict == "refused":
                    run([tool, "import", given, model], status=6)
                    check(not os.path.exists(model), f"{name}.{ext}: refused, yet written")
                    continue
                if not (run([tool, "import", given, model]) and run([tool, "export", model, back])):
                    continue
                got = Chem.MolFromMolFile(back, removeHs=False)
                if ext == "sdf":
                    want = Chem.MolFromMolFile(given, removeHs=False)
                else:
                    with open(given) as f:
                        want = Chem.MolFromSmiles(f.read().split()[0])
                check(got is not None and want is not None, f"{name}.{ext}: RDKit reads nothing")
                if got is None or want is None:
                    continue
                check(canonical(got) == canonical(want),
                      f"{name}.{ext}: {canonical(got)} after the round trip, {canonical(want)} given")
                if ext == "sdf":
                    check(got.GetNumAtoms() == want.GetNumAtoms(), f"{name}.sdf: atom counts differ")
                    if got.GetNumAtoms() == want.GetNumAtoms():
                        worst = abs(centred(got) - centred(want)).max()
                        check(worst <= 0.01, f"{name}.sdf: an atom moved {worst:.4f} angstrom")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
