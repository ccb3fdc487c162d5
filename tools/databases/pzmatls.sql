-- Piezoelectric materials: one table per family, all with the same ten
-- columns in this order. Thickness-mode values of typical members of each
-- family: the longitudinal velocity of the thickness mode (from the stiffened
-- constant c33 at constant electric displacement) and the shear velocity
-- (m/s), density (kg/m^3), clamped relative dielectric constant, thickness
-- coupling coefficient kt, electrical loss tangent and mechanical loss
-- tangent (1/Qm). Each row names where values of its kind are published.
-- These are typical values of a type, not of a product: check them against
-- the data sheet of the material actually used.

CREATE TABLE "Ceramics" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Ceramics" VALUES
  ('PZT-4 type (hard PZT)', 4600, 1850, 7500, 635, 0.51, 0.004, 0.002, 'generic', 'Navy type I class; typical values as in Berlincourt, Curran and Jaffe, Physical Acoustics vol. 1A (1964)'),
  ('PZT-8 type (very hard PZT)', 4600, 2030, 7600, 580, 0.48, 0.004, 0.001, 'generic', 'Navy type III class; typical values as in Berlincourt, Curran and Jaffe, Physical Acoustics vol. 1A (1964)'),
  ('PZT-5A type (soft PZT)', 4350, 1650, 7750, 830, 0.49, 0.02, 0.013, 'generic', 'Navy type II class; typical values as in Berlincourt, Curran and Jaffe, Physical Acoustics vol. 1A (1964)'),
  ('PZT-5H type (very soft PZT)', 4580, 1750, 7500, 1470, 0.505, 0.02, 0.015, 'generic', 'Navy type VI class; typical values as in Berlincourt, Curran and Jaffe, Physical Acoustics vol. 1A (1964)'),
  ('Lead metaniobate', 3300, 1750, 6000, 225, 0.32, 0.01, 0.067, 'generic', 'typical published values of the material class (Jaffe, Cook and Jaffe, Piezoelectric Ceramics, 1971)'),
  ('Modified lead titanate', 5200, 2600, 6900, 180, 0.49, 0.01, 0.004, 'generic', 'typical published values of calcium-modified lead titanate (Jaffe, Cook and Jaffe, Piezoelectric Ceramics, 1971)'),
  ('Barium titanate', 5500, 2780, 5700, 1260, 0.38, 0.01, 0.003, 'generic', 'typical values of the ceramic as in Berlincourt, Curran and Jaffe, Physical Acoustics vol. 1A (1964)');

CREATE TABLE "Composites" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Composites" VALUES
  ('1-3 PZT-5H/epoxy, 20 % ceramic', 2900, 1150, 2420, 300, 0.62, 0.02, 0.06, 'generic', 'estimate by the volume-fraction model of Smith and Auld, IEEE Trans. UFFC 38 (1991)'),
  ('1-3 PZT-5H/epoxy, 30 % ceramic', 3050, 1200, 3060, 450, 0.64, 0.02, 0.05, 'generic', 'estimate by the volume-fraction model of Smith and Auld, IEEE Trans. UFFC 38 (1991)'),
  ('1-3 PZT-5H/epoxy, 50 % ceramic', 3400, 1300, 4330, 750, 0.65, 0.02, 0.04, 'generic', 'estimate by the volume-fraction model of Smith and Auld, IEEE Trans. UFFC 38 (1991)'),
  ('1-3 PZT-5A/epoxy, 40 % ceramic', 3250, 1250, 3790, 340, 0.62, 0.02, 0.05, 'generic', 'estimate by the volume-fraction model of Smith and Auld, IEEE Trans. UFFC 38 (1991)');

CREATE TABLE "Crystals" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Crystals" VALUES
  ('PMN-PT crystal, [001] poled', 4650, 2800, 8040, 800, 0.6, 0.004, 0.01, 'generic', 'typical published values of [001]-poled PMN-PT near the morphotropic boundary (about 30 % PT)'),
  ('Lithium niobate, 36 deg Y cut', 7340, 3590, 4640, 39, 0.49, 0.001, 0.0001, 'generic', 'thickness mode of the cut from the constants of Warner, Onoe and Coquin, J. Acoust. Soc. Am. 42 (1967)'),
  ('Lithium niobate, Z cut', 7320, 3590, 4640, 29, 0.17, 0.001, 0.0001, 'generic', 'thickness mode of the cut from the constants of Warner, Onoe and Coquin, J. Acoust. Soc. Am. 42 (1967)'),
  ('Quartz, X cut', 5740, 3300, 2650, 4.5, 0.093, 0.0001, 0.00001, 'generic', 'standard constants of alpha quartz, thickness mode of the X cut (as tabulated in Auld, Acoustic Fields and Waves in Solids)'),
  ('Zinc oxide, c axis', 6370, 2730, 5680, 8.8, 0.28, 0.001, 0.001, 'generic', 'typical published values of c-axis zinc oxide (as tabulated in Auld, Acoustic Fields and Waves in Solids)'),
  ('Aluminium nitride film, c axis', 11000, 6000, 3260, 10, 0.25, 0.002, 0.001, 'generic', 'typical published values of sputtered c-axis films');

CREATE TABLE "Polymers" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Polymers" VALUES
  ('PVDF film', 2200, 940, 1780, 6.2, 0.2, 0.25, 0.1, 'generic', 'thickness mode of polarized film as measured by Ohigashi, J. Appl. Phys. 47 (1976)'),
  ('P(VDF-TrFE) copolymer film', 2400, 1000, 1880, 5.5, 0.29, 0.13, 0.04, 'generic', 'typical published values of the 75/25 mol % copolymer film');
