# bash completion for tallyport-cli: the commands and global options, each command's options, the
# enrolment lists and their sort entries, and the exchange file numbers.

_tallyport_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="init-db login upload-all files show delete enrol list export-tenants download review
        print-review delete-all post history undo-posting posted-payments return-payment checks pay remittance
        payouts"
    local globals="--folder --yes --no --help --version"

    if [[ $prev == --folder ]]; then
        _filedir -d
        return
    fi

    # The command is the first word that is neither an option nor --folder's folder.
    local i command="" at=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --folder) ((i++)) ;;
        -*) ;;
        *)
            command=${words[i]}
            at=$i
            break
            ;;
        esac
    done
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands $globals" -- "$cur")
        return
    fi

    local kind=""
    ((at + 1 < cword)) && kind=${words[at + 1]}
    case $command in
    init-db) mapfile -t COMPREPLY < <(compgen -W "--demo $globals" -- "$cur") ;;
    upload-all) mapfile -t COMPREPLY < <(compgen -W "--dry-run $globals" -- "$cur") ;;
    download) mapfile -t COMPREPLY < <(compgen -W "--scheduled $globals" -- "$cur") ;;
    show | delete) mapfile -t COMPREPLY < <(compgen -W "0 1 2 3 4 5 6 7 8" -- "$cur") ;;
    print-review) _filedir pdf ;;
    enrol)
        if ((cword == at + 1)); then
            mapfile -t COMPREPLY < <(compgen -W "tenants owners vendors" -- "$cur")
        elif [[ $prev == --all ]]; then
            mapfile -t COMPREPLY < <(compgen -W "Y N" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "--all" -- "$cur")
        fi
        ;;
    list)
        if ((cword == at + 1)); then
            mapfile -t COMPREPLY < <(compgen -W "tenants owners vendors" -- "$cur")
        elif [[ $prev == --sort ]]; then
            local entries
            case $kind in
            tenants) entries=$'Owner Name\nProperty/Building Name\nRental Unit Address\nTenant Name\nOrvanta' ;;
            owners) entries=$'Owner Name\nOrvanta' ;;
            vendors) entries=$'Vendor Name\nOrvanta' ;;
            esac
            # Entries hold spaces: offered quoted, matched against what is typed without quotes.
            local typed=${cur#[\"\']} entry
            COMPREPLY=()
            while IFS= read -r entry; do
                [[ -n $entry && $entry == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$entry")")
            done <<<"$entries"
        else
            mapfile -t COMPREPLY < <(compgen -W "--sort --participants" -- "$cur")
        fi
        ;;
    post)
        case $prev in
        --remark) mapfile -t COMPREPLY < <(compgen -W "default method text=" -- "$cur") ;;
        --deposit) ;;
        *) mapfile -t COMPREPLY < <(compgen -W "--remark --fees --deposit --no-deposit --deposit-per-date --dry-run $globals" -- "$cur") ;;
        esac
        ;;
    posted-payments)
        case $prev in
        --tenant | --since) ;;
        *) mapfile -t COMPREPLY < <(compgen -W "--tenant --since $globals" -- "$cur") ;;
        esac
        ;;
    return-payment)
        case $prev in
        --reason) mapfile -t COMPREPLY < <(compgen -W "R01 R02 R03 R04 R07 R08 R09 R10 R16 R29" -- "$cur") ;;
        --date | return-payment) ;;
        *) mapfile -t COMPREPLY < <(compgen -W "--date --reason $globals" -- "$cur") ;;
        esac
        ;;
    checks)
        if [[ $prev == --sort ]]; then
            mapfile -t COMPREPLY < <(compgen -W "payee date amount entry" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "--sort" -- "$cur")
        fi
        ;;
    remittance)
        case $prev in
        --paper) mapfile -t COMPREPLY < <(compgen -W "letter a4" -- "$cur") ;;
        --payee) ;;
        *) _filedir pdf
           mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -W "last --payee --paper" -- "$cur") ;;
        esac
        ;;
    payouts)
        case $prev in
        --year) ;;
        --csv) _filedir csv ;;
        *) mapfile -t COMPREPLY < <(compgen -W "--year --csv" -- "$cur") ;;
        esac
        ;;
    *) mapfile -t COMPREPLY < <(compgen -W "$globals" -- "$cur") ;;
    esac
} && complete -F _tallyport_cli tallyport-cli
