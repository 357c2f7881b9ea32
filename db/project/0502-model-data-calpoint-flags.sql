-- Whether a calibration point takes part in the fit, and whether it was typed or edited by hand rather
-- than taken from a standard's result. Points stored before were all fitted and all measured.
ALTER TABLE CALPOINT ADD COLUMN INCLUDED INTEGER NOT NULL DEFAULT 1;
ALTER TABLE CALPOINT ADD COLUMN MANUAL INTEGER NOT NULL DEFAULT 0;
