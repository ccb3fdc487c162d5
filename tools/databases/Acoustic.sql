-- Acoustic materials for face plates, back plates and loads: one table per
-- family, all with the same eleven columns in this order. Longitudinal and
-- shear velocity (m/s), density (kg/m^3), and the attenuation as a loss in
-- dB/cm at a frequency in MHz, growing with the frequency to the given
-- exponent. Room-temperature values of the common grades, from the published
-- properties of the materials; losses of filled epoxies and rubbers vary
-- widely with the mix, so check them against a measurement of the material
-- actually used.

CREATE TABLE "Backing and matching" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Backing and matching" VALUES
  ('Tungsten-loaded epoxy, heavy', 1600, 700, 7600, 30, 3, 1, 'generic', 'W in epoxy', 'about 12 MRayl backing', 'estimate for the mix'),
  ('Tungsten-loaded epoxy, light', 1800, 800, 4000, 20, 3, 1, 'generic', 'W in epoxy', 'about 7 MRayl backing', 'estimate for the mix'),
  ('Alumina-loaded epoxy', 2600, 1200, 2000, 6, 3, 1, 'generic', 'Al2O3 in epoxy', 'about 5 MRayl matching layer', 'estimate for the mix'),
  ('Silver-loaded epoxy', 1900, 850, 3860, 8, 3, 1, 'generic', 'Ag in epoxy', 'about 7 MRayl matching layer, conductive', 'estimate for the mix'),
  ('Parylene C', 2350, 1100, 1290, 2, 5, 1, 'generic', '(C8H7Cl)n', 'thin conformal matching layer', 'typical published values');

CREATE TABLE "Gases" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Gases" VALUES
  ('Air, 20 C', 343, 0, 1.204, 1.6, 1, 2, '', '', 'dry air at sea-level pressure', 'typical published values'),
  ('Nitrogen, 20 C', 349, 0, 1.165, 1.5, 1, 2, '', 'N2', 'at sea-level pressure', 'typical published values');

CREATE TABLE "Glasses and ceramics" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Glasses and ceramics" VALUES
  ('Fused silica', 5970, 3760, 2200, 0.01, 10, 2, 'generic', 'SiO2', '', 'typical published values'),
  ('Crown glass', 5660, 3420, 2500, 0.05, 10, 1, 'generic', 'soda-lime silicate', '', 'typical published values'),
  ('Borosilicate glass', 5640, 3280, 2230, 0.05, 10, 1, 'generic', 'SiO2-B2O3', '', 'typical published values'),
  ('Alumina, 99.5 %', 10520, 6160, 3860, 0.1, 10, 1, 'generic', 'Al2O3', 'polycrystalline', 'typical published values'),
  ('Silicon, [100]', 8430, 5840, 2330, 0.01, 10, 2, 'generic', 'Si', 'single crystal', 'typical published values'),
  ('Machinable glass ceramic', 5500, 3100, 2520, 0.1, 10, 1, 'generic', 'mica in borosilicate glass', '', 'typical published values');

CREATE TABLE "Liquids" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Liquids" VALUES
  ('Water, 20 C', 1483, 0, 998, 0.0022, 1, 2, '', 'H2O', 'distilled', 'typical published values'),
  ('Sea water, 20 C', 1521, 0, 1025, 0.0022, 1, 2, '', '', 'salinity 35 per mil; relaxation losses below 1 MHz not included', 'typical published values'),
  ('Castor oil, 20 C', 1477, 0, 961, 0.95, 1, 1.67, '', '', 'common lossy test liquid', 'typical published values'),
  ('Glycerol, 20 C', 1920, 0, 1260, 0.22, 1, 2, '', 'C3H8O3', '', 'typical published values'),
  ('Ethanol, 20 C', 1160, 0, 789, 0.0045, 1, 2, '', 'C2H6O', '', 'typical published values'),
  ('Soft tissue, average', 1540, 0, 1060, 0.5, 1, 1, '', '', 'the usual average for medical imaging', 'typical published values');

CREATE TABLE "Metals" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Metals" VALUES
  ('Aluminium', 6420, 3040, 2700, 0.02, 5, 1, 'generic', 'Al', 'rolled', 'typical published values'),
  ('Stainless steel 304', 5790, 3100, 7890, 0.1, 5, 2, 'generic', 'Fe-Cr-Ni', '', 'typical published values'),
  ('Carbon steel', 5890, 3240, 7850, 0.05, 5, 2, 'generic', 'Fe-C', 'mild steel', 'typical published values'),
  ('Brass, 70/30', 4700, 2110, 8530, 0.1, 5, 2, 'generic', 'Cu-Zn', '', 'typical published values'),
  ('Copper', 4660, 2260, 8930, 0.05, 5, 2, 'generic', 'Cu', '', 'typical published values'),
  ('Titanium', 6070, 3110, 4500, 0.05, 5, 2, 'generic', 'Ti', '', 'typical published values'),
  ('Tungsten', 5220, 2890, 19300, 0.02, 5, 2, 'generic', 'W', '', 'typical published values'),
  ('Lead', 2160, 700, 11340, 0.5, 5, 1, 'generic', 'Pb', '', 'typical published values'),
  ('Gold', 3240, 1200, 19300, 0.05, 5, 2, 'generic', 'Au', 'electrode metal', 'typical published values'),
  ('Silver', 3600, 1590, 10500, 0.05, 5, 2, 'generic', 'Ag', 'electrode metal', 'typical published values'),
  ('Nickel', 5630, 2960, 8840, 0.1, 5, 2, 'generic', 'Ni', '', 'typical published values'),
  ('Magnesium', 5770, 3050, 1740, 0.05, 5, 2, 'generic', 'Mg', '', 'typical published values'),
  ('Beryllium', 12890, 8880, 1850, 0.01, 5, 2, 'generic', 'Be', '', 'typical published values');

CREATE TABLE "Plastics and rubbers" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Plastics and rubbers" VALUES
  ('Epoxy, unfilled', 2540, 1160, 1170, 4, 3, 1.1, 'generic', '', 'cast laminating epoxy', 'typical published values'),
  ('Acrylic (PMMA)', 2730, 1430, 1190, 1.3, 5, 1, 'generic', '(C5H8O2)n', '', 'typical published values'),
  ('Polystyrene', 2350, 1120, 1050, 1, 5, 1, 'generic', '(C8H8)n', '', 'typical published values'),
  ('Polycarbonate', 2270, 910, 1200, 2.5, 5, 1, 'generic', '', '', 'typical published values'),
  ('Polyethylene, high density', 2430, 950, 960, 7, 5, 1, 'generic', '(C2H4)n', '', 'typical published values'),
  ('Polyethylene, low density', 1950, 540, 920, 12, 5, 1, 'generic', '(C2H4)n', '', 'typical published values'),
  ('Nylon 6/6', 2620, 1070, 1140, 4, 5, 1, 'generic', '', '', 'typical published values'),
  ('PTFE', 1390, 550, 2200, 6, 5, 1, 'generic', '(C2F4)n', '', 'typical published values'),
  ('Polyimide film', 2350, 1100, 1420, 2, 5, 1, 'generic', '', 'thin matching or window film', 'typical published values'),
  ('Silicone rubber', 1020, 0, 1180, 10, 5, 1.3, 'generic', '', 'room-temperature vulcanising; lens material', 'typical published values'),
  ('Natural rubber', 1500, 0, 930, 15, 5, 1, 'generic', '', '', 'typical published values'),
  ('Polyurethane rubber', 1600, 0, 1100, 20, 5, 1, 'generic', '', 'varies widely with hardness', 'typical published values');
