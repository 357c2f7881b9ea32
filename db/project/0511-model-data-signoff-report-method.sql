-- PostgreSQL only
-- A signature names the stored report method its report was shown with. Signatures are written only
-- through SIGNOFF_WRITE; this names the method of one written in the caller's own transaction, once, so no
-- signature given earlier can be made to name another method.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION SIGNOFF_NAME_REPORT_METHOD(P_ID BIGINT, P_METHOD BIGINT) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
    UPDATE SIGNOFF SET REPORTMETH_ID = P_METHOD
    WHERE ID = P_ID AND REPORTMETH_ID IS NULL AND xmin::TEXT = (txid_current() % 4294967296)::TEXT;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'only a signature of this transaction names its report method';
    END IF;
    RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION SIGNOFF_NAME_REPORT_METHOD(BIGINT, BIGINT) FROM PUBLIC;
