#!/usr/bin/env python3
"""Derives the post-code-to-Kreis table the program compiles in (plz-kreis.csv) from
plz-ort-land.csv.

Each source row is one municipality (its official key `ags`, leading zeros dropped) under one
post code; the Kreis of a municipality is the first five digits of its key padded to eight.
A post code takes the Kreis of most of its municipalities. Where Kreise have as many, in this
order: a district-free city among them (`landkreis` empty: the larger place) wins, as it does
for the Land in plz-land.csv; then a Kreis in the Land of most of the post code's
municipalities (so that the Kreis lies in the post code's Land: 17337); between district-free
cities, the one with fewer post codes in the whole source (the post code is its own, the other
city only reaches into it, as Bremen's port area does into Bremerhaven's 27568); last the
Kreis with the lower key.

Output lines: plz,kreis with plz as five digits and the Kreis as its five-digit key.
Usage: derive-plz-kreis.py [source] [output]  (defaults: beside this script)
"""
import collections
import csv
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "plz-ort-land.csv")
output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "plz-kreis.csv")

municipalities = collections.defaultdict(lambda: collections.defaultdict(set))
cities = collections.defaultdict(set)  # the Kreise that are a district-free city, per post code
post_codes = collections.defaultdict(set)  # the post codes of each Kreis
with open(source, encoding="utf-8", newline="") as f:
    for row in csv.DictReader(f):
        plz = row["plz"].zfill(5)
        ags = row["ags"].zfill(8)
        kreis = ags[:5]
        municipalities[plz][kreis].add(ags)
        post_codes[kreis].add(plz)
        if not row["landkreis"].strip():
            cities[plz].add(kreis)

with open(output, "w", encoding="utf-8", newline="\n") as f:
    f.write("plz,kreis\n")
    for plz in sorted(municipalities):
        counts = municipalities[plz]

        lands = collections.Counter()
        for kreis in counts:
            lands[kreis[:2]] += len(counts[kreis])

        def rank(kreis):
            city = kreis in cities[plz]
            return (-len(counts[kreis]), not city, -lands[kreis[:2]],
                    len(post_codes[kreis]) if city else 0, kreis)

        f.write(plz + "," + min(counts, key=rank) + "\n")
