-- Acoustic materials for face plates, back plates and loads: one table per
-- family, all with the same eleven columns in this order. Longitudinal and
-- shear velocity (m/s), density (kg/m^3), and the attenuation as a loss in
-- dB/cm at a frequency in MHz, growing with the frequency to the given
-- exponent. Each row names where values of its kind are published.
-- Velocities and densities of metals, glasses and liquids are well known;
-- losses of polymers, filled epoxies and rubbers vary widely with the grade
-- and the mix, so check them against a measurement of the material used.

CREATE TABLE "Backing and matching" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Backing and matching" VALUES
  ('Tungsten-filled epoxy, heavy', 1600, 700, 7600, 12, 1, 1, 'generic', 'W powder in epoxy', 'about 12 MRayl backing', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Tungsten-filled epoxy, light', 1900, 850, 3500, 8, 1, 1, 'generic', 'W powder in epoxy', 'about 7 MRayl backing', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Alumina-filled epoxy, heavy', 2950, 1400, 2200, 3, 1, 1, 'generic', 'Al2O3 powder in epoxy', 'about 6.5 MRayl matching layer', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Alumina-filled epoxy, light', 2700, 1250, 1700, 2.5, 1, 1, 'generic', 'Al2O3 powder in epoxy', 'about 4.6 MRayl matching layer', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Glass-filled epoxy', 2900, 1300, 1600, 2.5, 1, 1, 'generic', 'glass powder in epoxy', 'about 4.6 MRayl matching layer', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Syntactic foam', 2450, 1150, 650, 2, 1, 1, 'generic', 'hollow glass microspheres in epoxy', 'about 1.6 MRayl, light backing', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Silver-filled epoxy', 1900, 850, 3860, 8, 1, 1, 'generic', 'Ag flakes in epoxy', 'about 7 MRayl matching layer, conductive', 'estimate for the mix from the filler fraction; measure the material used'),
  ('Parylene C', 2200, 1100, 1290, 2, 5, 1, 'generic', '(C8H7Cl)n', 'thin conformal matching layer', 'typical published values of vapour-deposited films');

CREATE TABLE "Gases" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Gases" VALUES
  ('Air, 0 C', 331.3, 0, 1.293, 1.4, 1, 2, '', '', 'dry air at sea-level pressure; humidity adds loss', 'Kinsler, Frey, Coppens and Sanders, Fundamentals of Acoustics; classical absorption'),
  ('Air, 20 C', 343.2, 0, 1.204, 1.2, 1, 2, '', '', 'dry air at sea-level pressure; humidity adds loss', 'Kinsler, Frey, Coppens and Sanders, Fundamentals of Acoustics; classical absorption'),
  ('Nitrogen, 20 C', 349, 0, 1.165, 1.2, 1, 2, '', 'N2', 'at sea-level pressure', 'Kinsler, Frey, Coppens and Sanders, Fundamentals of Acoustics; classical absorption');

CREATE TABLE "Glasses and ceramics" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Glasses and ceramics" VALUES
  ('Fused silica', 5970, 3760, 2200, 0.01, 10, 2, 'generic', 'SiO2', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Crown glass', 5660, 3420, 2500, 0.05, 10, 1, 'generic', 'soda-lime silicate', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Borosilicate glass', 5640, 3280, 2230, 0.05, 10, 1, 'generic', 'SiO2-B2O3', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Alumina, 99.5 %', 10520, 6160, 3860, 0.1, 10, 1, 'generic', 'Al2O3', 'polycrystalline', 'typical published values of dense alumina; loss an order of magnitude only'),
  ('Sapphire, c axis', 11100, 6040, 3986, 0.01, 10, 2, 'generic', 'Al2O3', 'single crystal', 'typical published values (as tabulated in Auld, Acoustic Fields and Waves in Solids)'),
  ('Silicon, [100]', 8430, 5840, 2330, 0.01, 10, 2, 'generic', 'Si', 'single crystal', 'typical published values (as tabulated in Auld, Acoustic Fields and Waves in Solids)'),
  ('Graphite, fine-grained', 2650, 1600, 1750, 1.5, 5, 1, 'generic', 'C', 'isotropic grades; about 4.6 MRayl', 'typical published values; grades differ widely, measure the material used'),
  ('Machinable glass ceramic', 5500, 3100, 2520, 0.1, 10, 1, 'generic', 'mica in borosilicate glass', '', 'typical published values of the material class');

CREATE TABLE "Liquids" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Liquids" VALUES
  ('Water, 0 C', 1402.4, 0, 999.8, 0.0049, 1, 2, '', 'H2O', 'pure water', 'sound speed: Del Grosso and Mader, J. Acoust. Soc. Am. 52 (1972); absorption: Pinkerton (1949)'),
  ('Water, 10 C', 1447.3, 0, 999.7, 0.0031, 1, 2, '', 'H2O', 'pure water', 'sound speed: Del Grosso and Mader, J. Acoust. Soc. Am. 52 (1972); absorption: Pinkerton (1949)'),
  ('Water, 20 C', 1482.3, 0, 998.2, 0.0022, 1, 2, '', 'H2O', 'pure water', 'sound speed: Del Grosso and Mader, J. Acoust. Soc. Am. 52 (1972); absorption: Pinkerton (1949)'),
  ('Water, 25 C', 1497.0, 0, 997.0, 0.0019, 1, 2, '', 'H2O', 'pure water', 'sound speed: Del Grosso and Mader, J. Acoust. Soc. Am. 52 (1972); absorption: Pinkerton (1949)'),
  ('Water, 37 C', 1524.2, 0, 993.3, 0.0014, 1, 2, '', 'H2O', 'pure water at body temperature', 'sound speed: Del Grosso and Mader, J. Acoust. Soc. Am. 52 (1972); absorption: Pinkerton (1949)'),
  ('Sea water, 20 C', 1521.5, 0, 1024.8, 0.0022, 1, 2, '', '', 'salinity 35 per mil; relaxation losses below 1 MHz not included', 'typical published values (Kinsler, Frey, Coppens and Sanders, Fundamentals of Acoustics)'),
  ('Castor oil, 20 C', 1477, 0, 961, 0.8, 1, 1.67, '', '', 'common lossy test liquid; loss falls as it warms', 'typical published values; loss varies with temperature');

CREATE TABLE "Metals" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Metals" VALUES
  ('Aluminium', 6420, 3040, 2700, 0.02, 5, 1, 'generic', 'Al', 'rolled', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Brass, 70/30', 4700, 2110, 8530, 0.1, 5, 2, 'generic', 'Cu-Zn', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Copper', 4760, 2325, 8930, 0.05, 5, 2, 'generic', 'Cu', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Carbon steel', 5960, 3235, 7850, 0.05, 5, 2, 'generic', 'Fe-C', 'mild steel', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Stainless steel 304', 5790, 3100, 7890, 0.1, 5, 2, 'generic', 'Fe-Cr-Ni', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Titanium', 6070, 3125, 4500, 0.05, 5, 2, 'generic', 'Ti', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Tungsten', 5220, 2890, 19250, 0.02, 5, 2, 'generic', 'W', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Molybdenum', 6250, 3350, 10200, 0.02, 5, 2, 'generic', 'Mo', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Lead', 2160, 700, 11340, 0.5, 5, 1, 'generic', 'Pb', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Gold', 3240, 1200, 19300, 0.05, 5, 2, 'generic', 'Au', 'electrode metal', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Silver', 3650, 1610, 10500, 0.05, 5, 2, 'generic', 'Ag', 'electrode metal', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Nickel', 6040, 3000, 8840, 0.1, 5, 2, 'generic', 'Ni', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Magnesium', 5770, 3050, 1740, 0.05, 5, 2, 'generic', 'Mg', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only'),
  ('Beryllium', 12890, 8880, 1850, 0.01, 5, 2, 'generic', 'Be', '', 'CRC Handbook of Chemistry and Physics, speed of sound in solids; loss an order of magnitude only');

CREATE TABLE "Polymers and rubbers" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Polymers and rubbers" VALUES
  ('Epoxy, rigid, unfilled', 2600, 1150, 1170, 2, 1, 1, 'generic', 'cured bisphenol-A epoxy', 'about 3 MRayl', 'typical published values of cast epoxies; loss varies with the resin and the cure'),
  ('Epoxy, flexibilised', 2300, 850, 1120, 5, 1, 1, 'generic', 'epoxy with flexibiliser', 'lossy, for backings and lenses', 'typical published values of cast epoxies; loss varies with the resin and the cure'),
  ('PMMA (acrylic)', 2730, 1430, 1190, 6, 5, 1, 'generic', '(C5H8O2)n', '', 'typical published values (as tabulated by Selfridge, IEEE Trans. Sonics Ultrason. 32, 1985)'),
  ('Polystyrene', 2350, 1120, 1050, 2, 5, 1, 'generic', '(C8H8)n', '', 'typical published values (as tabulated by Selfridge, IEEE Trans. Sonics Ultrason. 32, 1985)'),
  ('Polyethylene, high density', 2430, 950, 955, 2.5, 1, 1, 'generic', '(C2H4)n', '', 'typical published values; loss varies with the grade'),
  ('Polyethylene, low density', 1950, 540, 920, 2.4, 1, 1, 'generic', '(C2H4)n', '', 'typical published values; loss varies with the grade'),
  ('Polyurethane elastomer, cast', 1700, 100, 1150, 5, 1, 1.2, 'generic', 'polyurethane', 'lossy, near water impedance', 'typical published values; loss varies widely with the formulation'),
  ('Silicone rubber, RTV', 1020, 30, 1050, 3, 1, 1.5, 'generic', 'polydimethylsiloxane', 'lens and window material', 'typical published values; loss varies with the filler'),
  ('Natural rubber', 1550, 30, 930, 3, 1, 1.2, 'generic', '(C5H8)n', '', 'typical published values; loss varies with the compound');

CREATE TABLE "Tissues" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Loss in dB/cm" REAL, "Loss freq MHz" REAL,
  "Loss exponent" REAL, "Vendor" TEXT, "Formula" TEXT, "Comments" TEXT,
  "Data source" TEXT);

INSERT INTO "Tissues" VALUES
  ('Soft tissue, average', 1540, 0, 1060, 0.54, 1, 1, '', '', 'the usual average for medical imaging', 'ICRU Report 61 (1998); Duck, Physical Properties of Tissue (1990)'),
  ('Blood, 37 C', 1584, 0, 1060, 0.15, 1, 1.2, '', '', 'whole blood', 'typical value from Duck, Physical Properties of Tissue (1990)'),
  ('Fat', 1450, 0, 950, 0.6, 1, 1, '', '', '', 'typical value from Duck, Physical Properties of Tissue (1990)'),
  ('Muscle', 1580, 0, 1050, 1.1, 1, 1, '', '', 'along and across the fibres differ', 'typical value from Duck, Physical Properties of Tissue (1990)'),
  ('Liver', 1590, 0, 1060, 0.5, 1, 1.1, '', '', '', 'typical value from Duck, Physical Properties of Tissue (1990)'),
  ('Bone, cortical', 3600, 1800, 1900, 14, 1, 1, '', '', 'very lossy; values vary with site and direction', 'typical value from Duck, Physical Properties of Tissue (1990)');
