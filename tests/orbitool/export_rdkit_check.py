#!/usr/bin/env python3
"""orbitool export, read back by RDKit, an independent reader.

    export_rdkit_check.py ORBITOOL MOLECULES_DIR

Exports the five molecules the bond scenarios save and checks what RDKit
reads from the files: atoms, elements, bond orders, formal charges and C-H
lengths (sum of the two radii, 1300 model units per angstrom, within
0.001). The same for "-": SDF written to the standard output and read by
RDKit from the pipe as it comes, and a MOL made from a model given on the
standard input. RDKit missing is a failure, not a skip: the test setup
installs it.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

# name: (element counts, bond counts by (element, element, order), charges,
#        expected C-H length in angstroms or None)
CASES = {
    "methane": ({"C": 1, "H": 4}, {("C", "H", 1): 4}, {}, 0.772 + 0.375),
    "ethylene": ({"C": 2, "H": 4}, {("C", "C", 2): 1, ("C", "H", 1): 4}, {}, 0.666 + 0.375),
    "water": ({"O": 1, "H": 2}, {("H", "O", 1): 2}, {}, None),
    "sodium_chloride": ({"Na": 1, "Cl": 1}, {}, {"Na": 1, "Cl": -1}, None),
    "ethane": ({"C": 2, "H": 6}, {("C", "C", 1): 1, ("C", "H", 1): 6}, {}, 0.772 + 0.375),
}

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def bond_counts(mol):
    out = Counter()
    for b in mol.GetBonds():
        a, c = sorted((b.GetBeginAtom().GetSymbol(), b.GetEndAtom().GetSymbol()))
        out[(a, c, int(b.GetBondTypeAsDouble()))] += 1
    return dict(out)


def charges(mol):
    return {a.GetSymbol(): a.GetFormalCharge() for a in mol.GetAtoms() if a.GetFormalCharge() != 0}


def ch_lengths(mol):
    conf = mol.GetConformer()
    out = []
    for i in range(mol.GetNumAtoms()):
        for j in range(i + 1, mol.GetNumAtoms()):
            pair = sorted((mol.GetAtomWithIdx(i).GetSymbol(), mol.GetAtomWithIdx(j).GetSymbol()))
            if pair == ["C", "H"]:
                d = (conf.GetAtomPosition(i) - conf.GetAtomPosition(j)).Length()
                if d < 1.5:  # the bonded ones; the next C...H is above 2
                    out.append(d)
    return out


def check_full(what, mol, elements, bonds, charge, ch):
    """What a MOL or SDF record must carry: all of it."""
    check(mol is not None, f"{what}: RDKit cannot read it")
    if mol is None:
        return
    got = Counter(a.GetSymbol() for a in mol.GetAtoms())
    check(dict(got) == elements, f"{what}: elements {dict(got)}, want {elements}")
    check(bond_counts(mol) == bonds, f"{what}: bonds {bond_counts(mol)}, want {bonds}")
    check(charges(mol) == charge, f"{what}: charges {charges(mol)}, want {charge}")
    if ch is not None:
        lengths = ch_lengths(mol)
        check(len(lengths) == bonds.get(("C", "H", 1), 0), f"{what}: C-H bonds {lengths}")
        for d in lengths:
            check(abs(d - ch) <= 0.001, f"{what}: C-H length {d:.4f}, want {ch:.3f}")


def run_export(tool, model, out):
    r = subprocess.run([tool, "export", model, out], capture_output=True, text=True)
    check(r.returncode == 0, f"export {model} -> {out}: status {r.returncode}: {r.stderr}")
    check(r.stderr == "", f"export {out}: unexpected message {r.stderr!r}")
    return r.returncode == 0


def main():
    tool, molecules = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        for name, (elements, bonds, charge, ch) in CASES.items():
            model = os.path.join(molecules, name + ".DAT")
            where = lambda fmt: os.path.join(tmp, f"{name}.{fmt}")

            # MOL and SDF: everything, bond orders and charges included.
            for fmt in ("mol", "sdf"):
                if run_export(tool, model, where(fmt)):
                    check_full(f"{name}.{fmt}", Chem.MolFromMolFile(where(fmt), removeHs=False, sanitize=True),
                               elements, bonds, charge, ch)

            # "-" as the output: SDF read by RDKit from the pipe while
            # orbitool writes it, nothing else on the pipe.
            p = subprocess.Popen([tool, "export", model, "-", "--format", "sdf"], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            mols = list(Chem.ForwardSDMolSupplier(p.stdout, removeHs=False, sanitize=True))
            err = p.stderr.read().decode()
            p.stdout.close()
            p.stderr.close()
            status = p.wait()
            check(status == 0 and err == "", f"export {name} - --format sdf: status {status}: {err!r}")
            check(len(mols) == 1, f"{name} through the pipe: {len(mols)} molecules, want 1")
            if mols:
                check_full(f"{name} sdf through the pipe", mols[0], elements, bonds, charge, ch)

            # "-" as the input too: the model on the standard input, the MOL
            # on the standard output.
            with open(model, "rb") as given:
                r = subprocess.run([tool, "export", "-", "-", "--format", "mol"], stdin=given,
                                   capture_output=True)
            check(r.returncode == 0 and r.stderr == b"",
                  f"export - - --format mol < {name}: status {r.returncode}: {r.stderr!r}")
            check_full(f"{name} mol from and to a pipe",
                       Chem.MolFromMolBlock(r.stdout.decode(), removeHs=False, sanitize=True),
                       elements, bonds, charge, ch)

            # Mol2: atoms, bonds and orders as Tripos types carry them.
            if run_export(tool, model, where("mol2")):
                mol = Chem.MolFromMol2File(where("mol2"), removeHs=False, sanitize=False)
                check(mol is not None, f"{name}.mol2: RDKit cannot read it")
                if mol is not None:
                    got = Counter(a.GetSymbol() for a in mol.GetAtoms())
                    check(dict(got) == elements, f"{name}.mol2: elements {dict(got)}, want {elements}")
                    check(bond_counts(mol) == bonds, f"{name}.mol2: bonds {bond_counts(mol)}, want {bonds}")

            # PDB and XYZ: elements and positions.
            for fmt, reader in (("pdb", lambda p: Chem.MolFromPDBFile(p, removeHs=False, sanitize=False)),
                                ("xyz", Chem.MolFromXYZFile)):
                if not run_export(tool, model, where(fmt)):
                    continue
                mol = reader(where(fmt))
                check(mol is not None, f"{name}.{fmt}: RDKit cannot read it")
                if mol is None:
                    continue
                got = Counter(a.GetSymbol().capitalize() for a in mol.GetAtoms())
                check(dict(got) == elements, f"{name}.{fmt}: elements {dict(got)}, want {elements}")
                if ch is not None:
                    for d in ch_lengths(mol):
                        check(abs(d - ch) <= 0.001, f"{name}.{fmt}: C-H length {d:.4f}, want {ch:.3f}")

            # CML: RDKit has no reader; the XML itself says atoms and orders.
            if run_export(tool, model, where("cml")):
                root = ET.parse(where("cml")).getroot()
                atoms = {a.get("id"): a.get("elementType") for a in root.iter() if a.tag.endswith("atom")}
                check(dict(Counter(atoms.values())) == elements, f"{name}.cml: atoms {atoms}")
                cml_bonds = Counter()
                for b in root.iter():
                    if b.tag.endswith("bond"):
                        x, y = sorted(atoms[r] for r in b.get("atomRefs2").split())
                        cml_bonds[(x, y, int(b.get("order")))] += 1
                check(dict(cml_bonds) == bonds, f"{name}.cml: bonds {dict(cml_bonds)}, want {bonds}")

    # --format: what the extension cannot say.
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "ethylene.txt")
        r = subprocess.run([tool, "export", os.path.join(molecules, "ethylene.DAT"), out, "--format", "smi"],
                           capture_output=True, text=True)
        check(r.returncode == 0, f"--format smi: status {r.returncode}: {r.stderr}")
        if r.returncode == 0:
            smiles = open(out).read().split()[0]
            mol = Chem.MolFromSmiles(smiles)
            check(mol is not None and Chem.MolToSmiles(mol) == "C=C", f"--format smi gave {smiles!r}")

    for f in failures:
        print("FAIL:", f)
    print(f"{0 if failures else 1} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
