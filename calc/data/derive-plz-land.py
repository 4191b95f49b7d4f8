#!/usr/bin/env python3
"""Derives the post-code table the program compiles in (plz-land.csv) from plz-ort-land.csv.

Each source row is one municipality (its official key `ags`) under one post code. A post code
takes the Land of most of its municipalities; where two Länder have as many, the Land of a
district-free city among them (`landkreis` empty: the larger place) wins, else the Land with the
lower official key (the first two digits of `ags`). A post code in two Länder names the other
one in a third column.

Output lines: plz,land[,other] with plz as five digits and each Land as its two-digit key.
Usage: derive-plz-land.py [source] [output]  (defaults: beside this script)
"""
import collections
import csv
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "plz-ort-land.csv")
output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "plz-land.csv")

# Municipalities per post code and Land; the source drops leading zeros of plz and ags.
municipalities = collections.defaultdict(lambda: collections.defaultdict(set))
cities = collections.defaultdict(set)
with open(source, encoding="utf-8", newline="") as f:
    for row in csv.DictReader(f):
        plz = row["plz"].zfill(5)
        land = row["ags"].zfill(8)[:2]
        municipalities[plz][land].add(row["ags"])
        if not row["landkreis"].strip():
            cities[plz].add(land)

with open(output, "w", encoding="utf-8", newline="\n") as f:
    f.write("plz,land,other\n")
    for plz in sorted(municipalities):
        counts = municipalities[plz]
        order = sorted(counts, key=lambda land: (-len(counts[land]), land not in cities[plz], land))
        f.write(",".join([plz] + order[:2]) + "\n")
